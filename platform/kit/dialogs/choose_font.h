#pragma once
// The system's font dialog over the font chooser's record: families and styles of the installed
// fonts, a point size, and with CF_EFFECTS underline, strike-out and one of sixteen text colours.
//
// With CF_INITTOLOGFONTSTRUCT the dialog starts on lpLogFont: its face resolved as fontconfig
// resolves it (a face not installed selects the font that would stand in for it), its weight and
// italic, and the size iPointSize says (lfHeight's when iPointSize is 0). ChooseFontW runs modally
// over hwndOwner and, on OK only, writes lpLogFont (lfHeight = -round(points × 96 / 72), the same
// at every screen scale, lfWeight 400 or 700, italic, underline, strike-out, face), iPointSize in
// tenths, nFontType and rgbColors; it answers TRUE then, FALSE on
// cancel, Esc or WM_CLOSE with both records untouched. CF_APPLY has no effect without a hook
// (there is no Apply button); lStructSize is kept, not checked.
//
// Threading: user-interface thread only; runs a nested event loop.
#include "platform/win32/core/types.h"
#include "platform/win32/windows/choosefont.h"

inline constexpr DWORD CF_SCREENFONTS = 0x1;
inline constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x40;
inline constexpr DWORD CF_EFFECTS = 0x100;
inline constexpr DWORD CF_APPLY = 0x200;

inline constexpr WORD ITALIC_FONTTYPE = 0x0200;
inline constexpr WORD REGULAR_FONTTYPE = 0x0400;
inline constexpr WORD SCREEN_FONTTYPE = 0x2000;

BOOL ChooseFontW(CHOOSEFONTW* cf);
