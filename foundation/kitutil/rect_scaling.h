#pragma once
// Keeping a rectangle inside bounds, and scaling a length by a percentage.
//
// Threading: pure functions, any thread.
#include "platform/win32/core/types.h"

// Moves the rectangle (size kept) so that it lies inside the bounds: first its left edge, then
// its right, then its top, then its bottom. 0, with the rectangle unchanged, when it is wider or
// taller than the bounds; 1 otherwise.
int ClampRectInto(RECT& rc, const RECT& bounds);
// value × percent / 100 rounded half up, computed in single precision (15 at 150 is 23).
int ScalePercent(int value, int percent);
