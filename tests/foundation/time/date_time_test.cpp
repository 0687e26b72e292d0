#include "foundation/time/date_time.h"
#include "foundation/time/duration_text.h"
#include "foundation/time/random_number.h"

#include <gtest/gtest.h>

#include <ctime>
#include <regex>

namespace {

// The suite runs with TZ=Europe/Berlin: CET in winter, CEST (UTC+2) from 2024-03-31 02:00.
TEST(DateTime, MakeLocalTimeFollowsDaylightSaving) {
  struct {
    int month, day, hour, minute;
    std::int64_t utc;
  } cases[] = {
      {1, 15, 12, 0, 1705316400},  // winter: 11:00 UTC
      {7, 1, 12, 0, 1719828000},   // summer: 10:00 UTC, not 11:00
      {3, 31, 1, 30, 1711845000},  // just before the switch
      {3, 31, 3, 30, 1711848600},  // just after: two clock hours, one real hour later
  };
  for (const auto& c : cases) {
    const std::int64_t value = MakeLocalTime(2024, c.month, c.day, c.hour, c.minute, 0);
    EXPECT_EQ(value, c.utc) << c.month << "-" << c.day << " " << c.hour;
    std::tm back{};
    ASSERT_TRUE(LocalTimeOf(value, back));
    EXPECT_EQ(back.tm_hour, c.hour);
    EXPECT_EQ(back.tm_min, c.minute);
  }
  EXPECT_EQ(MakeLocalTime(2024, 0, 5, 8, 0, 0), MakeLocalTime(2024, 1, 5, 8, 0, 0));
}

TEST(DateTime, Texts) {
  EXPECT_EQ(FormatTime64(1719828000), L"2024-07-01#12-00-00");
  std::tm time{};
  ASSERT_TRUE(LocalTimeOf(1705316400, time));
  EXPECT_EQ(FormatDateTime(time), L"2024-01-15#12-00-00");
  EXPECT_TRUE(std::regex_match(GetDateTime(), std::wregex(LR"(\d{8}#\d\d-\d\d-\d\d)")));
  const std::wstring now = FormatLocalTime(L"%.4d%.2d%.2d#%.2d-%.2d-%.2d.%.3d");
  EXPECT_TRUE(std::regex_match(now, std::wregex(LR"(20\d{6}#\d\d-\d\d-\d\d\.\d{3})"))) << now;
  std::int64_t value = 0;
  ASSERT_TRUE(GetLocalTimeValue(value, false));
  EXPECT_LE(std::abs(value - static_cast<std::int64_t>(std::time(nullptr))), 5);
}

TEST(DurationText, Formats) {
  EXPECT_EQ(FormatDurationMs(0), L"00-00-00.000");
  EXPECT_EQ(FormatDurationMs(3723004), L"01-02-03.004");
  EXPECT_EQ(FormatDurationMs(360000000), L"100-00-00.000");
  EXPECT_EQ(FormatDurationMsA(3723004), "01-02-03.004");
  EXPECT_EQ(FormatSpan(5000, 2000), L"00-00-03.000");
  EXPECT_EQ(FormatSpan(2000, 5000), L"00-00-03.000");
  EXPECT_EQ(FormatSpanA(2000, 5000), "00-00-03.000");
}

TEST(RandomNumber, StaysBelowTheLimit) {
  EXPECT_EQ(RandomBelow(0, false), 0u);
  bool sawNonZero = false;
  for (int i = 0; i < 200; ++i) {
    const unsigned v = RandomBelow(7, i == 0);
    EXPECT_LT(v, 7u);
    sawNonZero |= v != 0;
  }
  EXPECT_TRUE(sawNonZero);
}

}  // namespace
