#include "dialogs/keyboard/key_colors.h"

namespace {

constexpr DWORD kOpaque = 0xFF000000;

DWORD SwapRedBlue(DWORD c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

}  // namespace

COLORREF BackgroundToPickerColor(DWORD argb) { return SwapRedBlue(argb & 0x00FFFFFF); }

DWORD PickerColorToBackground(COLORREF color) { return kOpaque | SwapRedBlue(color & 0x00FFFFFF); }
