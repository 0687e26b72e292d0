#include "app/helpers/time_texts.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "foundation/text/text_convert.h"

namespace {

bool Matches(const std::wstring& text, const wchar_t* pattern) { return std::regex_match(text, std::wregex(pattern)); }

}  // namespace

TEST(TimeTexts, FormatTimeStampMsPadsEveryField) {
  const SYSTEMTIME time{2024, 1, 5, 5, 9, 3, 7, 42};
  EXPECT_EQ(FormatTimeStampMs(time), L"20240105_0903070042");
}

TEST(TimeTexts, NowTextsHaveTheirShapes) {
  EXPECT_TRUE(Matches(GetTimeText(), L"\\d{8}_\\d{2}\uFF1A\\d{2}\uFF1A\\d{2}")) << GetTimeText();
  EXPECT_TRUE(Matches(Utf8ToWideStr(GetTimeTextUtf8()), L"\\d{8}_\\d{2}\uFF1A\\d{2}\uFF1A\\d{2}"));
  EXPECT_TRUE(Matches(GetTimeStampMsNow(), L"\\d{8}_\\d{10}")) << GetTimeStampMsNow();
  EXPECT_TRUE(Matches(GetDateTimeText(), L"\\d{4}/\\d{2}/\\d{2}/ \\d{2}:\\d{2}:\\d{2}")) << GetDateTimeText();
}

TEST(TimeTexts, TimeNumberIsTheUtcTimeInTwelveDigits) {
  const std::tm before = UtcTimeNow();
  const std::int64_t number = GetTimeNumber();
  EXPECT_EQ(number / 10000000000, before.tm_year % 100);
  EXPECT_EQ(number / 100000000 % 100, before.tm_mon + 1);
  EXPECT_LT(number % 100, 61);
  EXPECT_LT(number / 100 % 100, 60);
}

TEST(TimeTexts, CounterGivesEveryCallerItsOwnValue) {
  const int first = std::stoi(NextCounterText());
  EXPECT_EQ(std::stoi(NextCounterText()), first + 1);
  std::vector<std::wstring> texts(400);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&texts, t] {
      for (int i = 0; i < 100; ++i) texts[t * 100 + i] = NextCounterText();
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(std::set<std::wstring>(texts.begin(), texts.end()).size(), texts.size());
}
