// The font records of "config-font.ini" and "config-keyboard.ini": a size beyond the font size
// bound, in either record, is read as the bound.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "dialogs/watermark/CFileFontSetting.h"
#include "foundation/text/text_convert.h"
#include "platform/fonts/font_size_bound.h"
#include "platform/win32/profile/profile.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "ui/keystroke/CFileKeyboard.h"

namespace {

struct ReadSizes {
  int tenths;
  int height;
};

template <class File>
ReadSizes Read(const std::wstring& path) {
  File file(path);
  return {file.chooseFont.iPointSize, static_cast<int>(file.logFont.lfHeight)};
}

TEST(FontSizeBound, BothFontFilesHoldTheirSizesToTheBound) {
  ScratchHome home;
  const std::wstring fontFile = Utf8ToWideStr((home.Root() / "config-font.ini").string());
  const std::wstring keyboardFile = Utf8ToWideStr((home.Root() / "config-keyboard.ini").string());
  const struct {
    const wchar_t* tenths;
    const wchar_t* height;
    ReadSizes held;
  } cases[] = {
      {L"16380", L"-2184", {kMostFontPoints * 10, -kMostFontHeight}},
      {L"2147483647", L"-2147483648", {kMostFontPoints * 10, -kMostFontHeight}},
      {L"-5", L"99999", {kLeastFontPoints * 10, kMostFontHeight}},
      {L"240", L"-32", {240, -32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << WideToUtf8Str(c.tenths) << " " << WideToUtf8Str(c.height));
    for (const std::wstring& path : {fontFile, keyboardFile}) {
      WritePrivateProfileStringW(L"CHOOSEFONT", L"iPointSize", c.tenths, path.c_str());
      WritePrivateProfileStringW(L"LOGFONT", L"lfHeight", c.height, path.c_str());
    }
    for (const ReadSizes read : {Read<CFileFontSetting>(fontFile), Read<CFileKeyboard>(keyboardFile)}) {
      EXPECT_EQ(read.tenths, c.held.tenths);
      EXPECT_EQ(read.height, c.held.height);
    }
  }
}

}  // namespace
