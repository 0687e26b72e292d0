#include "foundation/regex/CRegEx.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(RegEx, FirstMatchGivesEveryGroupUnmatchedAsEmpty) {
  CRegExA re;
  std::vector<std::string> groups;
  ASSERT_TRUE(re.fetch(groups, R"((\d+)-(x)?(\w+))", "id 42-abc 7-x"));
  EXPECT_EQ(groups, (std::vector<std::string>{"42-abc", "42", "", "abc"}));
  EXPECT_FALSE(re.fetch(groups, R"(\d{5})", "1234"));
  EXPECT_TRUE(groups.empty());
}

TEST(RegEx, ContentDispositionNameFromHeaderText) {
  CRegExA re;
  const std::string headers =
      "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nContent-Disposition: attachment; filename=\"report.pdf\";\r\n\r\n";
  EXPECT_EQ(re.fetchGroup(R"(Content-Disposition:.+?filename=([^\s]+))", headers, 1, ""), "\"report.pdf\";");
  EXPECT_EQ(re.fetchGroup(R"((a)(b))", "xab", -1, "|"), "ab|a|b");
  EXPECT_EQ(re.fetchGroup(R"((a)(b))", "xab", 3, "|"), "");
}

TEST(RegEx, AllMatchesInOrderAndEmptyMatchesEnd) {
  CRegExW re;
  std::vector<std::vector<std::wstring>> all;
  ASSERT_TRUE(re.fetch(all, LR"((\w)=(\d))", L"a=1 b=2 流=3"));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2], (std::vector<std::wstring>{L"流=3", L"流", L"3"}));
  // A pattern that matches the empty text steps on instead of looping forever.
  ASSERT_TRUE(re.fetch(all, L"x*", L"axxb"));
  EXPECT_EQ(all.size(), 3u);
}

TEST(RegEx, EmptyInputsAndBadPatternFailWithText) {
  CRegExW re;
  std::vector<std::vector<std::wstring>> all{{L"kept"}};
  EXPECT_FALSE(re.fetch(all, L"", L"text"));
  EXPECT_EQ(all.size(), 1u);
  EXPECT_FALSE(re.fetch(all, L"(unclosed", L"text"));
  EXPECT_EQ(std::wstring(re.GetErrStr()).rfind(L"fetch boost::bad_expression ", 0), 0u) << re.GetErrStr();
  CRegExA narrow;
  std::vector<std::string> groups;
  EXPECT_FALSE(narrow.fetch(groups, "[z-a]", "text"));
  EXPECT_EQ(std::wstring(narrow.GetErrStr()).rfind(L"fetch boost::bad_expression ", 0), 0u);
}

}  // namespace
