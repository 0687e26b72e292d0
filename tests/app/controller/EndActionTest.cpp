// The end-of-run action reaches the login manager (a fake one on a private system bus).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/controller/end_action.h"
#include "tests/support/PrivateBus.h"

namespace {

TEST(EndAction, HibernatesOrPowersOffNormallyOrDoesNothing) {
  FakeLoginManager manager;
  ASSERT_TRUE(manager.IsReady());
  const struct {
    int action;
    std::vector<std::string> calls;
  } cases[] = {{1, {"Hibernate false"}}, {2, {"PowerOff false"}}, {0, {}}, {3, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    EXPECT_EQ(manager.CallsDuring([&] { PerformEndAction(c.action); }), c.calls);
  }
}

}  // namespace
