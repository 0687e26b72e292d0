#include "foundation/text/text_format.h"
#include "foundation/text/text_utils.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using List = std::vector<std::wstring>;

TEST(TextUtils, Trim) {
  EXPECT_EQ(TrimWhiteSpace(L"\t a \r\n"), L" a \r");
  EXPECT_EQ(TrimWhiteSpace(L"\t x"), L" x");
  EXPECT_EQ(TrimChars(L"--a-b--", L"-"), L"a-b");
  EXPECT_EQ(TrimChars(L"----", L"-"), L"");
  EXPECT_EQ(TrimCharsA("\xE4\xB8\xAD-", "-"), "\xE4\xB8\xAD");
}

TEST(TextUtils, Split) {
  struct {
    const wchar_t* text;
    bool trim;
    List pieces;
  } cases[] = {
      {L"a,,b,", false, {L"a", L"", L"b"}},
      {L",a", false, {L"", L"a"}},
      {L"", false, {}},
      {L" a , b ", true, {L"a", L"b"}},
  };
  for (const auto& c : cases) {
    List out;
    SplitText(c.text, L",", out, c.trim);
    EXPECT_EQ(out, c.pieces) << c.text;
  }
  List out;
  SplitByLength(L"abcdefg", 3, out);
  EXPECT_EQ(out, (List{L"abc", L"def", L"g"}));
  out.clear();
  SplitByLength(L"ab", 3, out);
  EXPECT_EQ(out, List{L"ab"});
}

TEST(TextUtils, Replace) {
  std::wstring text = L"aXbXc";
  ReplaceAll(text, L"X", L"XX");
  EXPECT_EQ(text, L"aXXbXXc");
  text = L"////";
  ReplaceAllRepeated(text, L"//", L"/");
  EXPECT_EQ(text, L"/");
  EXPECT_EQ(ReplaceFirst(L"abab", L"b", L"c"), L"acab");
  EXPECT_EQ(ReplaceFirst(L"abab", L"", L"c"), L"abab");
}

TEST(TextUtils, CaseWhiteSpaceAndRandom) {
  EXPECT_EQ(ChangeCase(L"Caf\u00C9", true), L"caf\u00E9");
  EXPECT_EQ(ChangeCaseA("caf\xC3\xA9", false), "CAF\xC3\x89");
  EXPECT_TRUE(ContainsWhiteSpace(L"a\tb"));
  EXPECT_FALSE(ContainsWhiteSpace(L"ab"));
  const std::wstring random = RandomText(64);
  ASSERT_EQ(random.size(), 64u);
  for (wchar_t c : random) EXPECT_TRUE(iswalnum(c) && c < 128) << int(c);
  EXPECT_NE(random, RandomText(64));
}

TEST(TextFormat, FormatsWideAndNarrowArguments) {
  EXPECT_EQ(FormatW(L"%ls|%s|%d", L"\u63D0\u793A", "\xE4\xB8\xAD", 42), L"\u63D0\u793A|\u4E2D|42");
  EXPECT_EQ(ErrorCodeText(22), L"ErrorCode:22");
  const std::wstring longText(5000, L'x');
  EXPECT_EQ(FormatW(L"%ls", longText.c_str()), longText);
}

TEST(TextFormat, DecimalPointIgnoresDesktopLocale) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "de_DE.UTF-8 not installed";
  const std::wstring text = FormatW(L"%0.2f,%0.2f", 1.5, 2.25);
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, L"1.50,2.25");
}

}  // namespace
