#include "foundation/cmdline/CCmdLineParse.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Values = std::map<std::wstring, std::wstring>;

TEST(CmdLine, ParseReadsWordsAsTheirPatternSays) {
  struct Case {
    std::wstring line;
    Values expected;
  };
  const Case cases[] = {
      {LR"(/A=1 /b="x y")", {{L"/a", L"1"}, {L"/b", LR"("x y")"}}},
      {L"/a=b=c", {{L"/a=b", L"c"}}},
      {L"/k = v", {{L"/k", L""}}},
      {L"/a=1 /A=2", {{L"/a", L"2"}}},
      {LR"(/url="http://h/p?a=1&b=2" /n=3)", {{L"/url", LR"("http://h/p?a=1&b=2")"}, {L"/n", L"3"}}},
      {LR"(/v="say \"hi\" /x=1")", {{L"/v", LR"("say "hi" /x=1")"}}},
  };
  for (const Case& c : cases) {
    CCmdLineParse parser;
    EXPECT_TRUE(parser.Parse(c.line)) << c.line;
    EXPECT_EQ(parser.GetValues(), c.expected) << c.line;
  }
}

TEST(CmdLine, TextWithoutWordsFails) {
  CCmdLineParse parser;
  EXPECT_FALSE(parser.Parse(L"no words here"));
  EXPECT_STREQ(parser.GetErrStr(), L"Err:无法解析命令行参数\r\nno words here");
}

TEST(CmdLine, BuildQuotesOnceAndKeepsKeyCase) {
  CCmdLineParse parser;
  parser.SetValue(L"/Key", L"\"v\"");
  parser.SetValue(L"/a", L"\"\"\"");
  std::wstring line;
  parser.BuildCmdLine(line);
  EXPECT_EQ(line, LR"(/Key="v" /a="")");
}

// A value taken from a server must not add a word of its own to the updater's command line.
TEST(CmdLine, BuiltLineRoundTripsHostileValues) {
  const Values original = {
      {L"/appfile", LR"(x" /ppid="1)"},
      {L"/urlbasemain", L"http://h/a b?x=1&y==2"},
      {L"/verinfo", LR"(C:\dir\ "quoted" \)"},
      {L"/oversea", L"\\\"x"},
  };
  CCmdLineParse builder;
  for (const auto& [key, value] : original) builder.SetValue(key, value);
  std::wstring line;
  builder.BuildCmdLine(line);

  CCmdLineParse parser;
  ASSERT_TRUE(parser.Parse(line)) << line;
  ASSERT_EQ(parser.GetValues().size(), original.size()) << line;
  for (const auto& [key, value] : original) {
    EXPECT_EQ(parser.GetValues().at(key), L"\"" + value + L"\"") << line;
  }
  std::wstring again;
  parser.BuildCmdLine(again);
  EXPECT_EQ(again, line);
}

TEST(CmdLine, StoredLineSkipsProgramName) {
  const wchar_t* args[] = {L"/usr/bin/prog", L"/a=1", L"/b=\"two", L"words\""};
  CCmdLineParse parser(4, args);
  ASSERT_TRUE(parser.ParseStored());
  EXPECT_EQ(parser.GetValues(), (Values{{L"/a", L"1"}, {L"/b", L"\"two words\""}}));
}

}  // namespace
