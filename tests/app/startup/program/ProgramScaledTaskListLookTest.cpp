// The scheduled recordings' list of "录屏任务" on a desktop scaled to 150 %, against a grab kept
// under tests/: the header's columns half as wide again, so that "录制模式" and "操作" show whole,
// over a row of the same columns, half as high again.
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/look_fixture.h"
#include "tests/app/startup/program/scaled_desktop.h"
#include "tests/engine/window_helper/eventually.h"

namespace {

using namespace program_test;

// One recording, once, far ahead: it waits for as long as the test lives.
constexpr char kTimerQueue[] = R"(<?xml version="1.0"?>
<content>
	<dataRec name="周例会录制" modeName="全屏" modeType="0">
		<date year="2099" month="6" day="1" hour="10" minute="0" second="0" duration="3600000" everyday="false" />
		<mode width="1920" height="1080" modeType="0">
			<memo>
				<task type="0">
					<monitor index="0" cursor="true" compatable="false" pos="0.00,0.00" crop="0,0,0,0" rotate="0" scale="1.00,1.00" rect="0,0,1920,1080" type="1" />
				</task>
			</memo>
		</mode>
	</dataRec>
</content>
)";

// At 150 %: "任务" is the last page button, 1.5 × 120 wide and 1.5 × 40 high, over the 1.5 × 40
// bottom bar.
POINT ScaledTaskButton(const RECT& main) { return POINT{main.left + 90, main.bottom - 60 - 30}; }
// The list in the dialog at 150 %: 1.5 × 27 in from either side and 1.5 × 153 down, its header
// 1.5 × 30 high and its rows 1.5 × 32.
RECT ScaledTaskList(const RECT& dialog) {
  const int top = dialog.top + 229;
  return RECT{dialog.left + 41, top, dialog.right - 41, top + 45 + 48};
}
// The dialog's close button at 150 %: 16 square, 20 from the right of its 40-high caption inside
// its 7-pixel shadow.
POINT ScaledCloseButton(const RECT& dialog) { return POINT{dialog.right - 52, dialog.top + 40}; }

class ScaledTaskListLookTest : public LookTest {};

TEST_F(ScaledTaskListLookTest, AtOneHundredFiftyPercentTheHeaderTitlesShowWholeOverTheirColumns) {
  ASSERT_TRUE(input_.IsReady());
  input_.MovePointer(3800, 1000);
  ServerDpi dpi(144);
  run_.folders.emplace(scratch_ / "home", scratch_ / "runtime");
  fs::create_directories(run_.folders->DataFolder());
  std::ofstream(run_.folders->DataFolder() / "timer-queue-job.xml") << kTimerQueue;
  run_.pid = StartTracked(*run_.folders);
  ASSERT_GT(run_.pid, 0);
  main_ = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  ASSERT_NE(main_, nullptr);
  ASSERT_TRUE(Eventually([&] { return ShownAtOneHundredFiftyPercent(main_, rc_); }));

  const POINT task = ScaledTaskButton(rc_);
  input_.Click(task.x, task.y);
  input_.MovePointer(3800, 1000);
  HWND dialog = nullptr;
  ASSERT_TRUE(Eventually([&] { return (dialog = ShownWindowTitled(L"录屏任务")) != nullptr; }))
      << "the task dialog did not open";
  RECT rc{};
  ASSERT_TRUE(GetWindowRect(dialog, &rc));
  ASSERT_EQ(rc.right - rc.left, 614 * 3 / 2);
  ExpectGolden(ScaledTaskList(rc), "task_list_150_percent.png");

  const POINT close = ScaledCloseButton(rc);
  input_.Click(close.x, close.y);
  ASSERT_TRUE(Eventually([&] { return ShownWindowTitled(L"录屏任务") == nullptr; }));
  EndTheRun();
}

}  // namespace
