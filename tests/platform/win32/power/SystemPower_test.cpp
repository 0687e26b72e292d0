#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/power/system_power.h"
#include "tests/support/PrivateBus.h"
#include "tests/support/pump_events.h"

namespace {

// Calls `body` on a thread of its own while this thread serves the fake login manager.
void WhileServing(const std::function<void()>& body) {
  std::atomic<bool> done{false};
  std::thread t([&] {
    body();
    done = true;
  });
  while (!done) PumpEvents();
  t.join();
}

TEST(SystemPower, HibernateAndPowerOffGoToTheLoginManagerWhichMayBeAbsent) {
  PrivateBus bus;
  ASSERT_FALSE(bus.Address().empty());
  setenv("DBUS_SYSTEM_BUS_ADDRESS", bus.Address().c_str(), 1);  // before anything connects
  int argc = 1;
  char name[] = "power";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);

  WhileServing([] {
    EXPECT_EQ(SetSuspendState(1, 1, 0), 0);  // no manager on the bus
    EXPECT_EQ(ExitWindowsEx(EWX_SHUTDOWN, 0), FALSE);
  });

  NotingService login;
  ASSERT_TRUE(login.Register(bus.Address(), "org.freedesktop.login1", "/org/freedesktop/login1"));
  const struct {
    const char* name;
    std::function<bool()> call;
    std::vector<std::string> calls;
  } cases[] = {
      {"hibernate", [] { return SetSuspendState(1, 1, 0) == 1; }, {"Hibernate false"}},
      {"suspend", [] { return SetSuspendState(0, 0, 0) == 1; }, {"Suspend false"}},
      {"shut down, forced", [] { return ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE, 0) == TRUE; }, {"PowerOff false"}},
      {"power off", [] { return ExitWindowsEx(EWX_POWEROFF, 0) == TRUE; }, {"PowerOff false"}},
      {"restart", [] { return ExitWindowsEx(EWX_REBOOT, 0) != FALSE; }, {}},
      {"log off", [] { return ExitWindowsEx(EWX_LOGOFF, 0) != FALSE; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    login.calls.clear();
    bool result = false;
    WhileServing([&] { result = c.call(); });
    EXPECT_EQ(result, !c.calls.empty());
    EXPECT_EQ(login.calls, c.calls);
  }
}

}  // namespace
