#pragma once
// The keystroke display keeps its background as 0xAARRGGBB; the colour picker speaks 0x00BBGGRR.
// Stateless.
#include "platform/kit/dialogs/choose_color.h"

// The picker's colour of a stored background (its alpha dropped).
COLORREF BackgroundToPickerColor(DWORD argb);
// The stored background of a picked colour, always opaque.
DWORD PickerColorToBackground(COLORREF color);
