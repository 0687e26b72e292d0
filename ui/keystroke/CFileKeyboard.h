#pragma once
// The keystroke display's switch and style, kept in "config-keyboard.ini" (a UTF-16LE INI file in
// the data folder): whether the display is on, the text font and colour (a font chooser record
// and its font), and the background colour (0xAARRGGBB) with its transparency (0.0 opaque to 1.0
// clear). The file is read when the object is made and written back whole when it goes, so the
// display's settings reach the disk when the display is destroyed at shut-down.
//
// Threading: user-interface thread.
#include <string>

#include "foundation/ini/CFileIni.h"
#include "platform/fonts/font_size_bound.h"
#include "platform/win32/windows/choosefont.h"

class CFileKeyboard : public CFileIni {
 public:
  // Reads the file of the data folder.
  CFileKeyboard();
  // Reads the file at `path` (tests and other places keep it elsewhere).
  explicit CFileKeyboard(const std::wstring& path);
  ~CFileKeyboard() override;

  // The text sizes the display draws, in tenths of a point: a file may hold any number, and a
  // giant font would ask for a window and a picture of that size.
  static constexpr int kMinPointSize = kLeastFontPoints * 10;
  static constexpr int kMaxPointSize = kMostFontPoints * 10;

  void Read();
  void Write();

  bool enable = false;
  CHOOSEFONTW chooseFont{};
  LOGFONTW logFont{};
  DWORD colorBkgnd = 0;
  float alphaBkgnd = 0.0f;
};
