#pragma once
// The checks of a new scheduled recording before it is offered to the manager, in the order the
// user is told of them: a name, a length of at least a second, a one-time start not in the past
// (to the second) and a one-time span that ends within its start's day (reaching midnight still
// counts).
// Every-day tasks may start in the past and cross midnight.
//
// Threading: plain functions on values.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/shell/file_time.h"

// The longest recording a task may ask for: a day, so that a daily task never meets its next run.
inline constexpr std::int64_t kMaxTaskSeconds = 86400;

struct TimerTaskEntries {
  std::wstring name;
  bool everyday = false;
  SYSTEMTIME start{};
  std::int64_t durationMs = 0;
};

// The message lines of the first check that fails; empty when the entries pass.
std::vector<std::wstring> RefusalLines(const TimerTaskEntries& entries, const SYSTEMTIME& now);
// The lines for a task that passed these checks but that the scheduler refused: a one-time start
// that came meanwhile (the checks go by the second, the scheduler by the millisecond) is told as a
// start not ahead of now, any other refusal only as a failed adding.
std::vector<std::wstring> SchedulerRefusalLines(bool startReached);
// Whether the name check is the one that failed (the name box takes the focus then).
bool IsNameRefusal(const std::vector<std::wstring>& lines);

// The conflict box: names framed as "任务名称与【a】【b】冲突。" and so on; empty lists give empty
// lines, which the box shows blank.
std::wstring ConflictLine(const wchar_t* lead, const std::vector<std::wstring>& names);
