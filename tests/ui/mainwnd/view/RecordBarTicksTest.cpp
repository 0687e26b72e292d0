// The record bar of the running main view during a real recording: its buttons and tips follow
// the output, its time display ticks once per recorded second, and each tick runs the limit check
// (which keeps the time as the recording's duration text); a paused recording ticks and checks
// nothing.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <vector>

#include "app/helpers/display_texts.h"
#include "engine/output/IRecOutput.h"
#include "tests/support/qt_eventually.h"
#include "tests/ui/mainwnd/view/main_view_fixture.h"
#include "uikit/controls/timer/STimerWnd.h"

namespace {

constexpr int kWaitMs = 30000;

using MainViewRecordBar = MainViewOnEngine;

TEST_F(MainViewRecordBar, TicksCheckTheLimitsOncePerRecordedSecondAndNeverWhilePaused) {
  Start();
  auto* display = Control<SOUI::STimerWnd>(L"tw_record_duration");
  ASSERT_NE(display, nullptr);
  CBllRecord& record = Controller().record;
  // Each tick's seconds, and whether the limit check had already kept them when the tick reached
  // this handler (the record bar's own runs first).
  std::vector<int> ticks;
  std::vector<bool> checked;
  display->GetEventSet()->subscribeEvent(SOUI::EventTwTiming::EventID, [&](SOUI::EventArgs* e) {
    const int seconds = static_cast<SOUI::EventTwTiming*>(e)->seconds;
    ticks.push_back(seconds);
    checked.push_back(record.normalRecall.GetDurationText() == FormatDuration(seconds));
    return false;
  });

  ASSERT_EQ(Controller().StartOrPause(), 1);
  IRecOutput* output = record.curOutput;
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStateActive), kWaitMs);
  // The view hears of the state through the output's handlers, which run on the loop.
  ASSERT_EVENTUALLY(Control(L"btn_pause")->IsVisible());
  EXPECT_EQ(Control(L"btn_pause")->GetToolTipText(), L"暂停录制（Ctrl+P）");
  EXPECT_EQ(Control(L"btn_stop")->GetToolTipText(), L"结束录制（Ctrl+R）");
  EXPECT_FALSE(Control(L"btn_start")->IsVisible());
  ASSERT_EVENTUALLY_WITHIN(ticks.size() >= 2, kWaitMs);

  ASSERT_EQ(Controller().StartOrPause(), 1);  // pause
  ASSERT_EVENTUALLY_WITHIN(output->HasState(IRecOutput::kStatePaused), kWaitMs);
  ASSERT_EVENTUALLY(Control(L"btn_continue")->IsVisible());
  EXPECT_EQ(Control(L"btn_continue")->GetToolTipText(), L"继续录制（Ctrl+P）");
  const std::size_t ticksAtPause = ticks.size();
  const std::wstring durationAtPause = record.normalRecall.GetDurationText();
  // Well over a second of pause: the clock stands.
  QElapsedTimer paused;
  paused.start();
  ASSERT_TRUE(VELMARIS_WAIT_FOR(paused.elapsed() >= 2500, 10000));
  EXPECT_EQ(ticks.size(), ticksAtPause);
  EXPECT_EQ(record.normalRecall.GetDurationText(), durationAtPause);

  ASSERT_EQ(Controller().StartOrPause(), 1);  // resume
  ASSERT_EVENTUALLY_WITHIN(ticks.size() >= ticksAtPause + 2, kWaitMs);
  record.StartStop(false, false);
  ASSERT_EVENTUALLY_WITHIN(!output->HasState(IRecOutput::kStateActive), kWaitMs);

  // Each recorded second ticked once (a busy loop may bring two at once), each tick checked.
  for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_GT(ticks[i], ticks[i - 1]) << i;
  EXPECT_EQ(checked, std::vector<bool>(ticks.size(), true));
}

}  // namespace
