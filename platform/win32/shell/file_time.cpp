#include "platform/win32/shell/file_time.h"

#include "platform/win32/shell/last_error.h"

namespace {

constexpr ULONGLONG kTicksPerSecond = 10'000'000;
constexpr ULONGLONG kUnixEpochTicks = 116444736000000000ULL;  // 1970-01-01 in 1601 ticks

ULONGLONG Ticks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

FILETIME FromTicks(ULONGLONG ticks) {
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
}

bool IsLeapYear(LONGLONG year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

WORD DaysInMonth(WORD year, WORD month) {
  static constexpr WORD kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidSystemTime(const SYSTEMTIME& t) {
  return t.wYear >= 1601 && t.wYear <= 30827 && t.wMonth >= 1 && t.wMonth <= 12 && t.wDay >= 1 &&
         t.wDay <= DaysInMonth(t.wYear, t.wMonth) && t.wHour < 24 && t.wMinute < 60 && t.wSecond < 60 &&
         t.wMilliseconds < 1000;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (negative before it).
LONGLONG DaysSinceUnixEpoch(LONGLONG year, LONGLONG month, LONGLONG day) {
  year -= month <= 2 ? 1 : 0;
  const LONGLONG era = (year >= 0 ? year : year - 399) / 400;
  const LONGLONG yearOfEra = year - era * 400;
  const LONGLONG dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const LONGLONG dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

SYSTEMTIME SystemTimeOf(const tm& parts, LONGLONG milliseconds) {
  return SYSTEMTIME{static_cast<WORD>(parts.tm_year + 1900), static_cast<WORD>(parts.tm_mon + 1),
                    static_cast<WORD>(parts.tm_wday),        static_cast<WORD>(parts.tm_mday),
                    static_cast<WORD>(parts.tm_hour),        static_cast<WORD>(parts.tm_min),
                    static_cast<WORD>(parts.tm_sec),         static_cast<WORD>(milliseconds)};
}

}  // namespace

FILETIME FileTimeFromUnix(const timespec& time) {
  const auto ticks = static_cast<ULONGLONG>(static_cast<LONGLONG>(time.tv_sec) * static_cast<LONGLONG>(kTicksPerSecond) +
                                            time.tv_nsec / 100 + static_cast<LONGLONG>(kUnixEpochTicks));
  return FromTicks(ticks);
}

BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local) {
  if (!utc || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const ULONGLONG ticks = Ticks(*utc);
  const auto seconds = static_cast<time_t>((static_cast<LONGLONG>(ticks) - static_cast<LONGLONG>(kUnixEpochTicks)) /
                                           static_cast<LONGLONG>(kTicksPerSecond));
  tm parts{};
  if (!localtime_r(&seconds, &parts)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *local = FromTicks(ticks + parts.tm_gmtoff * static_cast<LONGLONG>(kTicksPerSecond));
  return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out) {
  if (!time || !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto sinceEpoch = static_cast<LONGLONG>(Ticks(*time)) - static_cast<LONGLONG>(kUnixEpochTicks);
  LONGLONG seconds = sinceEpoch / static_cast<LONGLONG>(kTicksPerSecond);
  LONGLONG rest = sinceEpoch % static_cast<LONGLONG>(kTicksPerSecond);
  if (rest < 0) {
    rest += kTicksPerSecond;
    --seconds;
  }
  const auto whole = static_cast<time_t>(seconds);
  tm parts{};
  if (!gmtime_r(&whole, &parts)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *out = SystemTimeOf(parts, rest / 10'000);
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* out) {
  if (!time || !out || !IsValidSystemTime(*time)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const LONGLONG days = DaysSinceUnixEpoch(time->wYear, time->wMonth, time->wDay);
  const LONGLONG seconds = days * 86400 + time->wHour * 3600 + time->wMinute * 60 + time->wSecond;
  const LONGLONG ticks = seconds * static_cast<LONGLONG>(kTicksPerSecond) + time->wMilliseconds * 10'000LL;
  *out = FromTicks(static_cast<ULONGLONG>(ticks + static_cast<LONGLONG>(kUnixEpochTicks)));
  return TRUE;
}

void GetLocalTime(SYSTEMTIME* out) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  localtime_r(&now.tv_sec, &parts);
  *out = SystemTimeOf(parts, now.tv_nsec / 1'000'000);
}
