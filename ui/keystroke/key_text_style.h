#pragma once
// Styles one text window as a line of the keystroke display: background colour with the stored
// transparency, text colour, and a "font" made of the stored face, weight, italic, strike-out,
// underline and point size (20 for a preview line, which shows the face at a fixed size).
//
// Threading: user-interface thread.
#include "platform/kit/render/kit_color.h"
#include "platform/kit/window/SWindow.h"
#include "ui/keystroke/CFileKeyboard.h"

// -1 for no window, else 0.
int ApplyKeyTextStyle(SOUI::SWindow* text, const CFileKeyboard& style, bool preview);

// The background colour of a line (kit colour, red in the lowest byte).
SOUI::COLORREF KeyLineBackground(DWORD colorBkgnd, float alphaBkgnd);
// The text colour of a line (kit colour) from the font chooser's 0x00BBGGRR.
SOUI::COLORREF KeyLineTextColor(DWORD rgbColors);
