// Calendar times to file times and back, with no time-zone conversion.
#include <gtest/gtest.h>

#include "platform/win32/shell/file_time.h"

namespace {

ULONGLONG Value(const FILETIME& time) {
  return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

TEST(SystemTimeToFileTime, CountsHundredNanosecondsSince1601AndRoundTrips) {
  struct Case {
    SYSTEMTIME time;
    ULONGLONG expected;
    WORD dayOfWeek;
  } cases[] = {
      {{1601, 1, 0, 1, 0, 0, 0, 0}, 0, 1},
      {{1970, 1, 0, 1, 0, 0, 0, 0}, 116444736000000000ULL, 4},
      {{1601, 1, 0, 2, 0, 0, 0, 1}, 864000000000ULL + 10'000, 2},
      {{2024, 2, 0, 29, 23, 59, 59, 999}, 133537247999990000ULL, 4},
  };
  for (const Case& c : cases) {
    FILETIME file{};
    ASSERT_TRUE(SystemTimeToFileTime(&c.time, &file)) << c.time.wYear;
    EXPECT_EQ(Value(file), c.expected) << c.time.wYear;
    SYSTEMTIME back{};
    ASSERT_TRUE(FileTimeToSystemTime(&file, &back));
    EXPECT_EQ(back.wYear, c.time.wYear);
    EXPECT_EQ(back.wMonth, c.time.wMonth);
    EXPECT_EQ(back.wDay, c.time.wDay);
    EXPECT_EQ(back.wMilliseconds, c.time.wMilliseconds);
    EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek);
  }
}

TEST(SystemTimeToFileTime, RefusesFieldsOutOfTheirCalendarRange) {
  const SYSTEMTIME invalid[] = {
      {1600, 12, 0, 31, 0, 0, 0, 0}, {2023, 2, 0, 29, 0, 0, 0, 0}, {2023, 13, 0, 1, 0, 0, 0, 0},
      {2023, 4, 0, 31, 0, 0, 0, 0},  {2023, 1, 0, 1, 24, 0, 0, 0}, {2023, 1, 0, 1, 0, 0, 0, 1000},
      {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const SYSTEMTIME& time : invalid) {
    FILETIME file{7, 7};
    EXPECT_FALSE(SystemTimeToFileTime(&time, &file)) << time.wYear << "-" << time.wMonth << "-" << time.wDay;
  }
}

TEST(GetLocalTime, GivesAValidLocalDateWithItsDayOfWeek) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  FILETIME file{};
  ASSERT_TRUE(SystemTimeToFileTime(&now, &file));
  SYSTEMTIME back{};
  ASSERT_TRUE(FileTimeToSystemTime(&file, &back));
  EXPECT_EQ(back.wDayOfWeek, now.wDayOfWeek);
  EXPECT_EQ(back.wHour, now.wHour);
}
