#pragma once
// Window-state operations on a handle of one of the kit's windows; handles that are not the kit's
// are left alone (the program only registers and stacks its own windows).
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

BOOL EnableKitWindow(HWND hwnd, BOOL enable);
// Visible and not minimised.
bool IsKitWindowShown(HWND hwnd);
