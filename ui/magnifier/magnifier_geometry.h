#pragma once
// Where the magnifier window goes and which part of the screen it enlarges, for a pointer
// position inside the screen bounds (the union of all monitors).
//
// Threading: pure functions.
#include "platform/win32/core/types.h"

// A design length at a kit scale in percent, rounded to the nearest pixel.
int ScaleLength(int length, int scale);

// The window's top-left corner: below right of the pointer by half the width the enlarged area
// covers, kept inside the bounds on the left and top, and moved to the pointer's other side where
// it would leave them on the right or bottom.
POINT PlaceMagnifier(POINT cursor, int side, int zoom, const RECT& bounds);

struct MagnifierGrab {
  RECT grab;  // screen coordinates
  RECT dest;  // control coordinates
};
// The square around the pointer that the control shows enlarged `zoom` times, cut at the bounds;
// where it was cut, the picture keeps its place beside the pointer and leaves the rest of the
// control empty.
MagnifierGrab PlanMagnifierGrab(POINT cursor, const RECT& control, int zoom, const RECT& bounds);
