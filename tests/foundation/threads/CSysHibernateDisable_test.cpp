#include "foundation/threads/CSysHibernateDisable.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "platform/win32/power/power.h"
#include "tests/platform/win32/power/x_server_probe.h"
#include "wait_for.h"

namespace {

// Display and system kept on, without away mode, which this system refuses.
constexpr EXECUTION_STATE kHeldWithoutAwayMode = 0x80000007;

void ExpectHeldByOneWorker() {
  ASSERT_TRUE(WaitFor([] { return !ActiveExecutionRequests().empty(); }));
  const auto held = ActiveExecutionRequests();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held.begin()->second, kHeldWithoutAwayMode);
  EXPECT_TRUE(ProcessSuspendsScreenSaver());
}

void ExpectReleased() {
  EXPECT_TRUE(ActiveExecutionRequests().empty());
  EXPECT_FALSE(ProcessSuspendsScreenSaver());
}

}  // namespace

TEST(SysHibernateDisable, HoldsTheDisplayAwakeUntilStoppedOrDestroyed) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server (DISPLAY)";
  ASSERT_FALSE(ProcessSuspendsScreenSaver());
  auto awake = std::make_unique<CSysHibernateDisable>();
  ASSERT_TRUE(awake->Start());
  EXPECT_TRUE(awake->Start());
  ExpectHeldByOneWorker();
  EXPECT_TRUE(awake->IsRunning());

  const auto asked = std::chrono::steady_clock::now();
  awake->Stop();
  // The worker polls every 50 ms; anything near seconds means it was never told.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
  EXPECT_FALSE(awake->IsRunning());
  ExpectReleased();

  awake->ResetStop();
  ASSERT_TRUE(awake->Start());
  ExpectHeldByOneWorker();
  awake.reset();
  ExpectReleased();
}
