#pragma once
// The system's colour dialog, with the record and flags programs fill for it: basic colours, the
// sixteen custom colours of the caller, and a definition half (a hue and saturation field, a
// luminance bar and the hue, saturation, luminance, red, green and blue numbers).
//
// ChooseColorW runs modally over hwndOwner (one of our windows, or null) and answers TRUE with
// rgbResult on OK; FALSE on cancel, Esc or WM_CLOSE. The custom colours are written back whichever
// way it ends. With CC_ENABLEHOOK the hook gets WM_INITDIALOG with the dialog's window (a window
// of the message core, so WM_CLOSE sent to it cancels the dialog) and the record as lParam.
// lStructSize and the template fields are kept, not checked.
//
// Threading: user-interface thread only; runs a nested event loop.
#include "platform/win32/core/types.h"

using COLORREF = DWORD;  // 0x00BBGGRR
using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr DWORD CC_RGBINIT = 0x1;
inline constexpr DWORD CC_FULLOPEN = 0x2;
inline constexpr DWORD CC_ENABLEHOOK = 0x10;
inline constexpr int kCustomColorCount = 16;

struct CHOOSECOLORW {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // kCustomColorCount colours
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
};

BOOL ChooseColorW(CHOOSECOLORW* cc);
