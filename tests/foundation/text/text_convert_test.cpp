#include "foundation/text/text_convert.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::wstring wide;
};

// Valid text round-trips both ways.
const Utf8Case kValid[] = {
    {"empty", "", L""},
    {"ascii", "recorder 1.0", L"recorder 1.0"},
    {"chinese", "\xE6\x8F\x90\xE7\xA4\xBA", L"\u63D0\u793A"},  // 提示
    {"non_bmp", "a\xF0\x9F\x8E\xA5z", L"a\U0001F3A5z"},       // one code point, not a pair
    {"latin", "caf\xC3\xA9", L"caf\u00E9"},
};

TEST(TextConvert, ValidTextRoundTrips) {
  for (const auto& c : kValid) {
    SCOPED_TRACE(c.name);
    std::wstring wide = L"old";
    EXPECT_TRUE(Utf8ToWide(c.utf8, wide));
    EXPECT_EQ(wide, c.wide);
    EXPECT_EQ(Utf8ToWideStr(c.utf8), c.wide);
    EXPECT_EQ(AnsiToWideStr(c.utf8), c.wide);
    std::string narrow = "old";
    EXPECT_TRUE(WideToUtf8(c.wide, narrow));
    EXPECT_EQ(narrow, c.utf8);
    EXPECT_EQ(Utf8Str(c.wide), c.utf8);
    EXPECT_EQ(OemStr(c.wide), c.utf8);
    EXPECT_EQ(AnsiToUtf8(c.utf8), c.utf8);
  }
}

// Invalid input is replaced (one U+FFFD per ill-formed piece), never dropped or refused.
const Utf8Case kInvalid[] = {
    {"lone_lead", "a\xC3", L"a\uFFFD"},
    {"stray_continuation", "\x80x", L"\uFFFDx"},
    {"overlong", "\xC0\xAF", L"\uFFFD\uFFFD"},
    {"surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
    {"truncated_3byte", "\xE6\x8F!", L"\uFFFD!"},
    {"beyond_max", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
};

TEST(TextConvert, InvalidUtf8IsReplaced) {
  for (const auto& c : kInvalid) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8ToWideStr(c.utf8), c.wide);
    EXPECT_EQ(Utf8ToOemStr(c.utf8), WideToUtf8Str(c.wide));
  }
}

TEST(TextConvert, StopsAtEmbeddedNul) {
  EXPECT_EQ(Utf8ToWideStr("ab\0cd"s), L"ab");
  EXPECT_EQ(WideToUtf8Str(L"ab\0cd"s), "ab");
}

TEST(TextConvert, InvalidWideValuesAreReplaced) {
  const std::wstring pair = {wchar_t(0xD83C), wchar_t(0xDFA5)};  // UTF-16 pair left unjoined
  EXPECT_EQ(WideToUtf8Str(pair), "\xF0\x9F\x8E\xA5");
  EXPECT_EQ(WideToUtf8Str(std::wstring{wchar_t(0xDC00), L'x'}), "\xEF\xBF\xBDx");
  EXPECT_EQ(WideToUtf8Str(std::wstring{wchar_t(0x110000)}), "\xEF\xBF\xBD");
}

TEST(TextConvert, IsUtf8Text) {
  EXPECT_FALSE(IsUtf8Text(""));
  EXPECT_FALSE(IsUtf8Text("abc"));
  EXPECT_TRUE(IsUtf8Text("\xC3\xA9"));
  EXPECT_FALSE(IsUtf8Text("\xC3"));
  EXPECT_FALSE(IsUtf8Text("\x80"));
}

TEST(TextConvert, ExceptionText) {
  const std::runtime_error e("\xE9\x94\x99");  // 错
  EXPECT_EQ(ExceptionTextUtf8(e), L"\u9519");
  EXPECT_EQ(ExceptionText(e), L"\u9519");
}

}  // namespace
