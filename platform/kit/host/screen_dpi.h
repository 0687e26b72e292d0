#pragma once
// The logical DPI of the screen a window is on, as the X server reports it to Qt (Xft.dpi, else
// the screen's own resolution). The kit scales its layouts by this DPI itself, so any program
// that asks for it runs with Qt's own device-pixel scaling off (see screen_dpi.cpp).
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

namespace SOUI {

// The DPI of the screen nearest to the window's rectangle (the one it overlaps most, else the
// closest); 0 when the window or every screen is unknown. `hwnd` may be one of our windows or
// another program's.
UINT GetLogicalDpiForWindow(HWND hwnd);

}  // namespace SOUI
