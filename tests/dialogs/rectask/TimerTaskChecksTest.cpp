// The checks of a new scheduled recording: the first failing one is told, in their fixed order;
// the edges that pass (a start equal to now, an end at 23:59:59, every-day spans in the past or
// across midnight) pass.
#include <gtest/gtest.h>

#include "dialogs/rectask/timer_task_checks.h"
#include "tests/modes/scheduler/scheduler_fixtures.h"

TEST(TimerTaskChecks, TellsTheFirstFailingCheckAndPassesTheEdges) {
  const SYSTEMTIME now = At(2026, 5, 4, 10, 0, 0, 700);
  const std::vector<std::wstring> noName = {L"任务名字不能为空。"};
  const std::vector<std::wstring> noLength = {L"录制时长不能为0！"};
  const std::vector<std::wstring> passed = {L"添加任务失败！", L"定时任务的开始时间必须大于当前系统时间。"};
  const std::vector<std::wstring> pastDay = {L"添加任务失败！", L"定时任务的任务时长不得超过当天日期。"};
  struct Case {
    const char* what;
    TimerTaskEntries entries;
    std::vector<std::wstring> lines;
  } const cases[] = {
      {"no name before no length", {L"", false, At(2026, 5, 4, 9, 0), 0}, noName},
      {"under a second is no length", {L"a", false, At(2026, 5, 4, 11, 0), 999}, noLength},
      {"one second", {L"a", false, At(2026, 5, 4, 11, 0), 1000}, {}},
      {"a start equal to now", {L"a", false, At(2026, 5, 4, 10, 0), 60000}, {}},
      {"a second before now", {L"a", false, At(2026, 5, 4, 9, 59, 59), 60000}, passed},
      {"a daily start in the past", {L"a", true, At(2026, 5, 3, 9, 0), 60000}, {}},
      {"ending at 23:59:59", {L"a", false, At(2026, 5, 4, 23, 30), 1799000}, {}},
      {"23:30 for 00:30:00, reaching midnight", {L"a", false, At(2026, 5, 4, 23, 30), 1800000}, {}},
      {"23:30 for 00:30:01", {L"a", false, At(2026, 5, 4, 23, 30), 1801000}, pastDay},
      {"the same every day", {L"a", true, At(2026, 5, 4, 23, 30), 1801000}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RefusalLines(c.entries, now), c.lines) << c.what;
}

TEST(TimerTaskChecks, ConflictLinesFrameEveryNameAndStayEmptyWithout) {
  EXPECT_EQ(ConflictLine(L"任务名称与", {L"早会", L"晚报"}), L"任务名称与【早会】【晚报】冲突。");
  EXPECT_EQ(ConflictLine(L"开始时间与", {}), L"");
}
