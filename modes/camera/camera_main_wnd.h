#pragma once
// The window that shows the current mode, told when a camera source or the camera device list is
// ready so that it shows the mode's page again.
//
// Threading: set and read on the user-interface thread.
#include "platform/win32/core/types.h"

// Posted with wParam 0 and lParam 0.
inline constexpr UINT WM_REFRESH_MODE_VIEW = 1690;  // WM_USER + 666

// The application's main window, set once it exists; null until then (nothing is posted).
void SetCameraMainWnd(HWND hwnd);
HWND GetCameraMainWnd();
