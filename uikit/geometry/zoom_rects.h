#pragma once
// Rectangle arithmetic of the screen magnifier: the bounds of the whole desktop, the square it
// grabs around the cursor cut to those bounds, and the part of its view the grabbed square fills.
// All arithmetic is signed 32-bit, rectangles have exclusive right and bottom edges.
//
// Threading: stateless; any thread.
#include "platform/win32/core/types.h"
#include "platform/win32/monitors/monitors.h"

// Enumeration callback: widens the RECT that `data` points to until it covers the monitor's
// rectangle (not its work area). Start from (0, 0, 0, 0) so the origin stays inside. A monitor
// whose information cannot be read adds nothing. Always TRUE, so every monitor is visited.
BOOL UnionMonitorRectsProc(HMONITOR monitor, HDC dc, LPRECT monitorRect, LPARAM data);

// The square of half size `half` around `pt`, each edge cut to `bounds` (never shifted back in).
RECT ClampSquareToBounds(POINT pt, int half, RECT bounds);

// Where `source` reaches an edge of `bounds`, moves the matching edge of `target` (the far side
// stays) so the target stays `factor` times the source's size; the low edge is tested first.
RECT AdjustRectAtBounds(RECT source, RECT target, RECT bounds, int factor);
