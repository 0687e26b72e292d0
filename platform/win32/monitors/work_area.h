#pragma once
// The work area of a monitor: the monitor less the room the desktop's panels reserve. Panels say
// so with their EWMH struts (_NET_WM_STRUT_PARTIAL, else _NET_WM_STRUT) on the windows the window
// manager lists (_NET_CLIENT_LIST); each strut is measured from an edge of the whole root window.
// A strut counts for a monitor only where it reaches into it, so a panel at the bottom of one
// monitor leaves the monitor beside it whole. Without a window manager nothing is listed and the
// work area is the monitor itself.
//
// Threading: any thread.
#include <vector>

#include "platform/win32/core/types.h"

// One panel's reserve, as _NET_WM_STRUT_PARTIAL orders it: the widths of the four edges, then for
// each edge the first and last (inclusive) pixel along it that the reserve covers.
struct ScreenStrut {
  LONG left, right, top, bottom;
  LONG leftStartY, leftEndY, rightStartY, rightEndY;
  LONG topStartX, topEndX, bottomStartX, bottomEndX;
};

// The work area of `monitor` on a root window of that size.
RECT WorkAreaOf(const RECT& monitor, SIZE root, const std::vector<ScreenStrut>& struts);

// The struts of the listed windows and the root window's size, read from the X server; no
// struts when there is no window manager (or no server).
std::vector<ScreenStrut> ReadScreenStruts(SIZE* root);
