#pragma once
// Scheduled recordings on a clock the test moves: the failure log's expected bytes, and records
// made as the editor makes them.
#include <memory>
#include <string>

#include "app/controller/CDataTimerRec.h"
#include "modes/scheduler/CTimerDate.h"
#include "tests/modes/scheduler/scheduler_fixtures.h"

// The bytes the failure log holds for the entries: UTF-16LE after a byte-order mark, every line
// break stored as CR LF.
std::string LogBytes(const std::wstring& entries);
// One entry as written with the clock at `now`: the empty line, the stamp, the name, the start
// and the reason line.
std::wstring LogEntry(const SYSTEMTIME& now, const std::wstring& name, const SYSTEMTIME& start,
                      const std::wstring& reason);
// The whole file, or empty when missing.
std::string ReadBytes(const std::wstring& path);

CDataTimerRec MakeRecord(const std::wstring& name, const CTimerDate& date, int modeType = 0);
// A full-screen record whose builder holds its scene's memo, as the editor makes it (needs the
// engine).
CDataTimerRec MakeFullscreenRecord(const std::wstring& name, const CTimerDate& date);

// 4 May 2026 plus `day` days, at the time given.
SYSTEMTIME OnDay(int day, int hour, int minute, int second = 0);
