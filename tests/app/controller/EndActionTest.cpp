// The end-of-run action reaches the login manager (a fake one on a private system bus).
#include <gtest/gtest.h>

#include <QDBusConnection>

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

// libdbus reads every bus's address once, at the process's first connection to any well-known bus
// (a window shown on X opens the session bus): a fake made after that must still be reached. The
// starter bus, named nowhere here, opens nothing yet makes libdbus read the addresses.
TEST(EndAction, ReachesTheLoginManagerAlsoAfterTheFirstConnectionToAnotherBus) {
  QDBusConnection::connectToBus(QDBusConnection::ActivationBus, "end-action-starter");
  QDBusConnection::disconnectFromBus("end-action-starter");
  FakeLoginManager manager;
  ASSERT_TRUE(manager.IsReady());
  EXPECT_EQ(manager.CallsDuring([] { PerformEndAction(2); }), std::vector<std::string>{"PowerOff false"});
}

}  // namespace
