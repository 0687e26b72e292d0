#include "platform/win32/shell/file_time.h"

#include "platform/win32/shell/last_error.h"

namespace {

constexpr ULONGLONG kTicksPerSecond = 10'000'000;
constexpr ULONGLONG kUnixEpochTicks = 116444736000000000ULL;  // 1970-01-01 in 1601 ticks

ULONGLONG Ticks(const FILETIME& t) { return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime; }

FILETIME FromTicks(ULONGLONG ticks) {
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(ticks >> 32)};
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
  out->wYear = static_cast<WORD>(parts.tm_year + 1900);
  out->wMonth = static_cast<WORD>(parts.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
  out->wDay = static_cast<WORD>(parts.tm_mday);
  out->wHour = static_cast<WORD>(parts.tm_hour);
  out->wMinute = static_cast<WORD>(parts.tm_min);
  out->wSecond = static_cast<WORD>(parts.tm_sec);
  out->wMilliseconds = static_cast<WORD>(rest / 10'000);
  return TRUE;
}
