#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "platform/win32/core/threads.h"
#include "platform/win32/power/power.h"
#include "x_server_probe.h"

namespace {

constexpr EXECUTION_STATE kDisplayAndSystem = ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED;

class KeepAwake : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server (DISPLAY)";
    ASSERT_FALSE(ProcessSuspendsScreenSaver());
  }
};

// Runs `body` on a thread of its own and waits for the thread to end.
template <class F>
void OnOwnThread(F body) {
  std::thread t(body);
  t.join();
}

}  // namespace

TEST_F(KeepAwake, ContinuousRequestSuspendsScreenSaverUntilWithdrawn) {
  OnOwnThread([] {
    EXPECT_EQ(SetThreadExecutionState(kDisplayAndSystem), ES_CONTINUOUS);
    EXPECT_TRUE(ProcessSuspendsScreenSaver());
    const auto held = ActiveExecutionRequests();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.begin()->first, GetCurrentThreadId());
    EXPECT_EQ(held.begin()->second, kDisplayAndSystem);

    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS), kDisplayAndSystem);
    EXPECT_FALSE(ProcessSuspendsScreenSaver());
    EXPECT_TRUE(ActiveExecutionRequests().empty());
  });
}

TEST_F(KeepAwake, RequestEndsWithItsThread) {
  OnOwnThread([] { ASSERT_NE(SetThreadExecutionState(ES_CONTINUOUS | ES_SYSTEM_REQUIRED), 0u); });
  EXPECT_FALSE(ProcessSuspendsScreenSaver());
  EXPECT_TRUE(ActiveExecutionRequests().empty());
}

TEST_F(KeepAwake, SuspensionLastsUntilTheLastHolderLeaves) {
  std::promise<void> firstHolds, secondHolds, firstMayLeave, secondMayLeave;
  std::thread first([&] {
    SetThreadExecutionState(kDisplayAndSystem);
    firstHolds.set_value();
    firstMayLeave.get_future().wait();
  });
  std::thread second([&] {
    SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED);
    secondHolds.set_value();
    secondMayLeave.get_future().wait();
  });
  firstHolds.get_future().wait();
  secondHolds.get_future().wait();
  EXPECT_EQ(ActiveExecutionRequests().size(), 2u);

  firstMayLeave.set_value();
  first.join();
  EXPECT_TRUE(ProcessSuspendsScreenSaver());
  EXPECT_EQ(ActiveExecutionRequests().size(), 1u);

  secondMayLeave.set_value();
  second.join();
  EXPECT_FALSE(ProcessSuspendsScreenSaver());
  EXPECT_TRUE(ActiveExecutionRequests().empty());
}

TEST_F(KeepAwake, AwayModeAndUnknownFlagsAreRefused) {
  OnOwnThread([] {
    EXPECT_EQ(SetThreadExecutionState(kDisplayAndSystem | ES_AWAYMODE_REQUIRED | ES_USER_PRESENT), 0u);
    EXPECT_EQ(SetThreadExecutionState(ES_CONTINUOUS | 0x100), 0u);
    EXPECT_FALSE(ProcessSuspendsScreenSaver());
    EXPECT_TRUE(ActiveExecutionRequests().empty());
    // The same request without away mode is accepted.
    EXPECT_NE(SetThreadExecutionState(kDisplayAndSystem | ES_USER_PRESENT), 0u);
    EXPECT_TRUE(ProcessSuspendsScreenSaver());
  });
  EXPECT_FALSE(ProcessSuspendsScreenSaver());
}

TEST_F(KeepAwake, OneShotRequestHoldsNothing) {
  OnOwnThread([] {
    EXPECT_EQ(SetThreadExecutionState(ES_DISPLAY_REQUIRED), ES_CONTINUOUS);
    EXPECT_FALSE(ProcessSuspendsScreenSaver());
    EXPECT_TRUE(ActiveExecutionRequests().empty());
  });
}

TEST_F(KeepAwake, DisplayPowerSavingIsSwitchedOffAndRestored) {
  if (!DpmsEnabled()) GTEST_SKIP() << "this X server has no DPMS";
  for (bool before : {true, false}) {
    SetDpmsEnabled(before);
    OnOwnThread([] {
      ASSERT_NE(SetThreadExecutionState(kDisplayAndSystem), 0u);
      EXPECT_EQ(DpmsEnabled(), false);
    });
    EXPECT_EQ(DpmsEnabled(), before);
  }
}

TEST(KeepAwakeWithoutDisplay, RequestFailsHonestly) {
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("DBUS_SESSION_BUS_ADDRESS");  // nor a session screen saver
  unsetenv("XDG_RUNTIME_DIR");
  OnOwnThread([] { EXPECT_EQ(SetThreadExecutionState(kDisplayAndSystem), 0u); });
  EXPECT_TRUE(ActiveExecutionRequests().empty());
  if (display) setenv("DISPLAY", saved.c_str(), 1);
}
