// The end-of-run action reaches the login manager (a fake one on a private system bus).
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/controller/end_action.h"
#include "tests/support/PrivateBus.h"

namespace {

TEST(EndAction, HibernatesOrPowersOffNormallyOrDoesNothing) {
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().empty());
  setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().c_str(), 1);  // before anything connects
  NotingService login;
  ASSERT_TRUE(login.Register(bus.Address(), "org.freedesktop.login1", "/org/freedesktop/login1"));

  const struct {
    int action;
    std::vector<std::string> calls;
  } cases[] = {{1, {"Hibernate false"}}, {2, {"PowerOff false"}}, {0, {}}, {3, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    login.calls.clear();
    std::atomic<bool> done{false};
    std::thread t([&] {
      PerformEndAction(c.action);
      done = true;
    });
    while (!done) QCoreApplication::processEvents();
    t.join();
    EXPECT_EQ(login.calls, c.calls);
  }
}

}  // namespace
