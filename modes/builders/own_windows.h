#pragma once
// Window operations on a handle that may name one of our (kit) windows or another program's:
// ours go through the kit, which then knows where and whether they are shown.
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

RECT WindowRectOf(HWND hwnd);
bool WindowVisible(HWND hwnd);
void ShowOrHide(HWND hwnd, bool show);
// Moves the window (keeping its size) and keeps it above the others.
void PlaceTopmost(HWND hwnd, int x, int y);
// Keeps the window above the others where it is.
void MakeTopmost(HWND hwnd);
