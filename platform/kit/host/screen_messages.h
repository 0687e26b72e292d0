#pragma once
// The screen messages Windows sends its top-level windows, derived on X11 from Qt: WM_DPICHANGED
// when the window comes to lie mostly on a screen of another DPI (moved, resized, shown, or its
// screen's DPI changed; wParam the new DPI twice, lParam a suggested RECT: the window's corner kept
// and its size scaled by the DPI ratio), and WM_DISPLAYCHANGE, posted, when a screen is added or
// removed or changes its geometry (wParam the bits per pixel, lParam the primary screen's width
// and height).
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

class QWidget;

namespace SOUI {

// Watches `widget`, the top-level widget behind `hwnd`, for as long as the widget lives, or until
// the widget is watched for another handle.
void WatchScreenChanges(HWND hwnd, QWidget* widget);

}  // namespace SOUI
