#pragma once
// What a start and a stop do to the main window and its loading window. Our own (kit) windows
// are moved through the kit, so that it knows where and whether they are shown.
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

// Iconifies the main window as its system menu would.
void MinimiseMainWindow(HWND main);
// Shows and activates the main window again (nothing for a handle that names no window).
void RestoreMainWindow(HWND main);
// Shows the loading window (one of ours) on the main window's rectangle, directly below it.
void ShowLoadingBehind(HWND loading, HWND main);
