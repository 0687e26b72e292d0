#include "dialogs/rectask/timer_task_checks.h"

#include "modes/scheduler/CTimerDate.h"

namespace {

constexpr wchar_t kEmptyName[] = L"任务名字不能为空。";
constexpr wchar_t kZeroLength[] = L"录制时长不能为0！";
constexpr wchar_t kAddFailed[] = L"添加任务失败！";
constexpr wchar_t kStartPassed[] = L"定时任务的开始时间必须大于当前系统时间。";
constexpr wchar_t kPastDayEnd[] = L"定时任务的任务时长不得超过当天日期。";
constexpr std::uint64_t kUnitsPerSecond = 1000 * CTimerDate::kUnitsPerMillisecond;

std::uint64_t WholeSeconds(SYSTEMTIME time) {
  time.wMilliseconds = 0;
  return FileTimeValueOf(time);
}

}  // namespace

std::vector<std::wstring> RefusalLines(const TimerTaskEntries& entries, const SYSTEMTIME& now) {
  const std::uint64_t start = WholeSeconds(entries.start);
  const std::uint64_t end = start + static_cast<std::uint64_t>(entries.durationMs / 1000) * kUnitsPerSecond;
  // The day's last second runs up to midnight: a span reaching 24:00:00 keeps to its day.
  SYSTEMTIME dayEnd = entries.start;
  dayEnd.wHour = 23;
  dayEnd.wMinute = 59;
  dayEnd.wSecond = 59;
  const std::uint64_t midnight = WholeSeconds(dayEnd) + kUnitsPerSecond;
  if (entries.name.empty()) return {kEmptyName};
  if (end == start) return {kZeroLength};
  if (!entries.everyday && start < WholeSeconds(now)) return {kAddFailed, kStartPassed};
  if (!entries.everyday && end > midnight) return {kAddFailed, kPastDayEnd};
  return {};
}

std::vector<std::wstring> SchedulerRefusalLines(bool startReached) {
  if (startReached) return {kAddFailed, kStartPassed};
  return {kAddFailed};
}

bool IsNameRefusal(const std::vector<std::wstring>& lines) { return lines.size() == 1 && lines[0] == kEmptyName; }

std::wstring ConflictLine(const wchar_t* lead, const std::vector<std::wstring>& names) {
  if (names.empty()) return {};
  std::wstring line = lead;
  for (const std::wstring& name : names) line += L"【" + name + L"】";
  return line + L"冲突。";
}
