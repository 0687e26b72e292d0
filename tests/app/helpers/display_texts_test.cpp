#include "app/helpers/display_texts.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>

TEST(DisplayTexts, FileSizeTakesTheLargestUnitUpToTerabytes) {
  const std::pair<std::uint64_t, const wchar_t*> cases[] = {
      {0, L"0.00B"},
      {1023, L"1023.00B"},
      {1024, L"1.00KB"},
      {1536, L"1.50KB"},
      {200ull << 20, L"200.00MB"},
      {3ull << 30, L"3.00GB"},
      {1ull << 50, L"1024.00TB"},
      {UINT64_MAX, L"16777216.00TB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatFileSize(bytes), text) << bytes;
}

TEST(DisplayTexts, FileSizeKeepsTheDecimalPointUnderACommaLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(FormatFileSize(1536), L"1.50KB");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DisplayTexts, DurationAsHoursMinutesSeconds) {
  const std::pair<std::int64_t, const wchar_t*> cases[] = {
      {-1, L"未知"}, {0, L"00:00:00"}, {59, L"00:00:59"}, {3661, L"01:01:01"}, {86399, L"23:59:59"}, {360000, L"100:00:00"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatDuration(seconds), text) << seconds;
}
