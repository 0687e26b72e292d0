#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "platform/capture/time_format.h"

namespace {

std::tm Moment() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;  // March
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 7;
  t.tm_sec = 9;
  return t;
}

TEST(TimeFormat, FillsEachOfTheProgramsFormats) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"%04d/%02d/%02d %02d/%02d/%02d", "2024/03/05 14/07/09"},
      {"%04d年%02d月%02d日 %02d时%02d分%02d秒", "2024年03月05日 14时07分09秒"},
      {"%04d-%02d-%02d %02d:%02d:%02d", "2024-03-05 14:07:09"},
      {"%04d/%02d/%02d %02d/%02d", "2024/03/05 14/07"},
      {"%04d年%02d月%02d日 %02d时%02d分", "2024年03月05日 14时07分"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimeText(c.format, Moment()), c.expected) << c.format;
}

TEST(TimeFormat, EverythingButNumberFieldsStandsAsWritten) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"%s%n%x", "%s%n%x"},
      {"%d %5d", "2024     3"},
      {"%d%d%d%d%d%d%d", "2024351479%d"},  // a seventh field has no value
      {"100%", "100%"},
      {"%99999999999d", "%99999999999d"},
      {"%%d", "%2024"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimeText(c.format, Moment()), c.expected) << c.format;
}

}  // namespace
