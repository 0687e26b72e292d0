// "config-keyboard.ini": what a missing, damaged or written file gives.
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/text/text_convert.h"
#include "platform/win32/profile/profile.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "ui/keystroke/CFileKeyboard.h"

namespace {

// The file's text (it is UTF-16LE on disk).
std::wstring FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::wstring text;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2)
    text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
  return text;
}

class KeyboardFileTest : public ::testing::Test {
 protected:
  std::wstring Path() const { return Utf8ToWideStr((home_.Root() / "config-keyboard.ini").string()); }
  ScratchHome home_;
};

TEST_F(KeyboardFileTest, AMissingFileGivesTheDefaults) {
  CFileKeyboard file(Path());
  EXPECT_FALSE(file.enable);
  EXPECT_EQ(file.chooseFont.iPointSize, 180);
  EXPECT_EQ(file.chooseFont.nFontType, 1024);
  EXPECT_EQ(file.chooseFont.rgbColors, 0xFFFFFFu);
  EXPECT_EQ(file.chooseFont.missingAlignment, 0);
  EXPECT_EQ(file.logFont.lfHeight, -24);
  EXPECT_EQ(file.logFont.lfWeight, 0);
  EXPECT_EQ(file.logFont.lfQuality, 1);
  EXPECT_EQ(std::wstring(file.logFont.lfFaceName), L"微软雅黑");
  EXPECT_EQ(file.colorBkgnd, 0xFF333333u);
  EXPECT_FLOAT_EQ(file.alphaBkgnd, 0.2f);
}

TEST_F(KeyboardFileTest, WhatIsWrittenReadsBackAndColoursAreSignedDecimals) {
  {
    CFileKeyboard file(Path());
    file.enable = true;
    file.chooseFont.iPointSize = 240;
    file.chooseFont.nFontType = 0x100;
    file.chooseFont.rgbColors = 0x0000FF;
    file.logFont.lfItalic = 1;
    file.logFont.lfWeight = 700;
    std::wcscpy(file.logFont.lfFaceName, L"DejaVu Sans");
    file.colorBkgnd = 0xFF000000;
    file.alphaBkgnd = 0.5f;
  }
  const std::wstring text = FileText(std::filesystem::path(WideToUtf8Str(Path())));
  EXPECT_NE(text.find(L"colorBkgnd=-16777216"), std::wstring::npos);
  EXPECT_NE(text.find(L"alphaBkgnd=0.500000"), std::wstring::npos);
  EXPECT_NE(text.find(L"lfFaceName=DejaVu Sans"), std::wstring::npos);
  CFileKeyboard again(Path());
  EXPECT_TRUE(again.enable);
  EXPECT_EQ(again.chooseFont.iPointSize, 240);
  EXPECT_EQ(again.chooseFont.nFontType, 0x100);
  EXPECT_EQ(again.chooseFont.rgbColors, 0x0000FFu);
  EXPECT_EQ(again.logFont.lfItalic, 1);
  EXPECT_EQ(again.logFont.lfWeight, 700);
  EXPECT_EQ(std::wstring(again.logFont.lfFaceName), L"DejaVu Sans");
  EXPECT_EQ(again.colorBkgnd, 0xFF000000u);
  EXPECT_FLOAT_EQ(again.alphaBkgnd, 0.5f);
}

TEST_F(KeyboardFileTest, TextThatIsNoNumberReadsAsZeroHeldToItsRange) {
  { CFileKeyboard file(Path()); }
  for (const wchar_t* key : {L"iPointSize", L"rgbColors"})
    WritePrivateProfileStringW(L"CHOOSEFONT", key, L"abc", Path().c_str());
  WritePrivateProfileStringW(L"LOGFONT", L"lfHeight", L"x", Path().c_str());
  WritePrivateProfileStringW(L"APP", L"enable", L"yes", Path().c_str());
  CFileKeyboard file(Path());
  // Zero, which no text size is: the smallest the display draws.
  EXPECT_EQ(file.chooseFont.iPointSize, CFileKeyboard::kMinPointSize);
  EXPECT_EQ(file.chooseFont.rgbColors, 0u);
  EXPECT_EQ(file.logFont.lfHeight, 0);
  EXPECT_FALSE(file.enable);
}

TEST_F(KeyboardFileTest, ACommaLocaleStillWritesAPoint) {
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale here";
  {
    CFileKeyboard file(Path());
    file.alphaBkgnd = 0.5f;
  }
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_NE(FileText(std::filesystem::path(WideToUtf8Str(Path()))).find(L"alphaBkgnd=0.500000"), std::wstring::npos);
  EXPECT_FLOAT_EQ(CFileKeyboard(Path()).alphaBkgnd, 0.5f);
}

}  // namespace
