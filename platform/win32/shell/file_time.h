#pragma once
// File times as Windows counts them (100-nanosecond steps since 1601-01-01 UTC) and their
// calendar form. Thread-safe.
#include <ctime>

#include "platform/win32/core/types.h"

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

FILETIME FileTimeFromUnix(const timespec& time);
// The local time zone's offset at that instant (daylight saving included).
BOOL FileTimeToLocalFileTime(const FILETIME* utc, FILETIME* local);
BOOL FileTimeToSystemTime(const FILETIME* time, SYSTEMTIME* out);
// No time-zone conversion either way; the day of week is ignored. FALSE for a date before 1601,
// after 30827 or with a field out of its calendar range.
BOOL SystemTimeToFileTime(const SYSTEMTIME* time, FILETIME* out);
// The current wall-clock time in the local time zone, day of week and milliseconds included.
void GetLocalTime(SYSTEMTIME* out);
