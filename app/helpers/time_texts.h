#pragma once
// Time stamps for file names, lists and logs. Local time follows the system's time zone. Any
// thread may call them; NextCounterText is safe across threads.
#include <cstdint>
#include <ctime>
#include <string>

#include "platform/win32/shell/file_time.h"

// Local time now as "YYYYMMDD_HH：MM：SS" with full-width colons, which file names may hold.
std::wstring GetTimeText();
std::string GetTimeTextUtf8();
// "YYYYMMDD_HHMMSS" followed by the milliseconds in four digits.
std::wstring FormatTimeStampMs(const SYSTEMTIME& time);
std::wstring GetTimeStampMsNow();
// Local time now as "YYYY/MM/DD/ HH:MM:SS".
std::wstring GetDateTimeText();
// The current UTC time broken down.
std::tm UtcTimeNow();
// The current UTC time as the decimal digits yyMMddhhmmss (two-digit year).
std::int64_t GetTimeNumber();
// The next value of a process-wide counter that starts at 0, as decimal text.
std::wstring NextCounterText();
