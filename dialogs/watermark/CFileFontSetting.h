#pragma once
// "config-font.ini": the last font chosen in the watermark editor, as the font chooser's two
// records. Read when made, written (every key, "CHOOSEFONT" first) when destroyed, so a font
// chosen in an editor closed without saving is still the next editor's default. A face name
// longer than the record holds is cut to its first 31 characters; the sizes of both records are
// held to the font size bound.
//
// Threading: user-interface thread only.
#include <string>

#include "foundation/ini/CFileIni.h"
#include "platform/fonts/font_size_bound.h"
#include "platform/win32/windows/choosefont.h"
#include "platform/win32/windows/logfont.h"

class CFileFontSetting : public CFileIni {
 public:
  explicit CFileFontSetting(const std::wstring& path);
  ~CFileFontSetting() override;
  CFileFontSetting(const CFileFontSetting&) = delete;
  CFileFontSetting& operator=(const CFileFontSetting&) = delete;

  // A size out of these (tenths of a point) makes no readable watermark, or one the text source
  // cannot lay out.
  static constexpr int kMinPointSize = kLeastFontPoints * 10;
  static constexpr int kMaxPointSize = kMostFontPoints * 10;

  CHOOSEFONTW chooseFont{};
  LOGFONTW logFont{};
};
