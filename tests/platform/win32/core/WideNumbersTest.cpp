// Reading numbers from wide text as the C runtime does, saturating where the type's range ends.
#include <gtest/gtest.h>

#include <climits>

#include "platform/win32/core/wide_numbers.h"

TEST(WideNumbers, ReadsLeadingDigitsAndHoldsOverflowAtTheLimits) {
  struct Case {
    const wchar_t* text;
    int value;
  } const cases[] = {
      {L"125", 125},
      {L"  -42x", -42},
      {L"+7", 7},
      {L"12ab", 12},
      {L"", 0},
      {L"abc", 0},
      {L"2147483647", INT_MAX},
      {L"2147483648", INT_MAX},
      {L"999999999999", INT_MAX},
      {L"-2147483648", INT_MIN},
      {L"-99999999999999999999999", INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(_wtoi(c.text), c.value) << "\"" << std::wstring(c.text).size() << " chars\"";
  EXPECT_EQ(_wtoi(static_cast<const wchar_t*>(nullptr)), 0);
}

TEST(WideNumbers, ReadsSixtyFourBitValuesAndHoldsOverflowAtTheirLimits) {
  struct Case {
    const wchar_t* text;
    long long value;
  } const cases[] = {
      {L"3758096384", 3758096384LL},
      {L"  -12x", -12},
      {L"abc", 0},
      {L"9223372036854775807", LLONG_MAX},
      {L"9223372036854775808", LLONG_MAX},
      {L"-9223372036854775808", LLONG_MIN},
      {L"-9223372036854775809", LLONG_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(_wtoll(c.text), c.value) << std::wstring(c.text).size() << " chars";
}
