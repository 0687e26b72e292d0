#pragma once
// The DPI of the screen a host window is on, as a percent of 96 DPI.
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

// DPI × 100 / 96, rounded down and not yet snapped to a kit scale step; 100 when the DPI cannot
// be read.
int GetDpiPercentForWindow(HWND hwnd);
