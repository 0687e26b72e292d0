#include <gtest/gtest.h>

#include <string>

#include "app/helpers/text_conversions.h"
#include "app/helpers/text_edit.h"

TEST(TextConversions, RoundTripUtf8AndOem) {
  const std::wstring wide = L"录像 Clip é";
  const std::string utf8 = "\xE5\xBD\x95\xE5\x83\x8F Clip \xC3\xA9";
  EXPECT_EQ(WideToUtf8(wide), utf8);
  EXPECT_EQ(WideStringToUtf8(wide), utf8);
  EXPECT_EQ(WideToOem(wide), utf8);  // the OEM code page is UTF-8 on this system
  EXPECT_EQ(Utf8ToSStringW(utf8), wide);
  EXPECT_EQ(Utf8StringToWide(utf8), wide);
  EXPECT_EQ(Utf8ToSStringW(""), L"");
}

TEST(TextEdit, AsciiCaseLeavesOtherLettersAlone) {
  std::wstring text = L"Abc-Ää-Éz_录";
  ToUpperAscii(text);
  EXPECT_EQ(text, L"ABC-Ää-ÉZ_录");
  ToLowerAscii(text);
  EXPECT_EQ(text, L"abc-Ää-Éz_录");
}

TEST(TextEdit, StripQuotes) {
  struct Case {
    std::wstring text;
    bool result;
    std::wstring after;
  };
  const Case cases[] = {
      {L"\"word\"", true, L"word"},
      {L"word", false, L"word"},
      {L"\"", false, L""},
      {L"", false, L""},
      {L"\"\"", false, L""},
      {L"\"a \"b\" c\"", true, L"a \"b\" c"},
      {L"\"/tmp/my clip.mp4\" --flag", true, L"/tmp/my clip.mp4"},
  };
  for (const Case& c : cases) {
    std::wstring text = c.text;
    EXPECT_EQ(StripQuotes(text), c.result) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}
