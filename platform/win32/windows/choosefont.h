#pragma once
// The font chooser's record of Win32, kept by the program as a plain record of its choice: point
// size, text colour and font type (no chooser dialog runs from it here).
#include "platform/win32/core/types.h"
#include "platform/win32/windows/logfont.h"

inline constexpr WORD BOLD_FONTTYPE = 0x0100;

struct CHOOSEFONTW {
  DWORD lStructSize;
  HWND hwndOwner;
  void* hDC;
  LOGFONTW* lpLogFont;
  INT iPointSize;  // tenths of a point
  DWORD Flags;
  DWORD rgbColors;  // 0x00BBGGRR
  LPARAM lCustData;
  void* lpfnHook;
  LPCWSTR lpTemplateName;
  HINSTANCE hInstance;
  LPWSTR lpszStyle;
  WORD nFontType;
  WORD missingAlignment;  // the padding word after nFontType, which programs keep anyway
  INT nSizeMin;
  INT nSizeMax;
};
