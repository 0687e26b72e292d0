#pragma once
// Where the countdown goes when it is centred on a monitor of the capture engine's list: the
// top-left corner that centres a window of `size` in the monitor of `index` (integer halves, as
// the window is placed in whole pixels). An index the list does not hold centres it on `primary`,
// so a monitor unplugged since the mode was set still shows the count where the user looks.
//
// Threading: any thread (pure).
#include <map>

#include "platform/win32/core/types.h"

POINT CountDownOrigin(const std::map<int, RECT>& monitors, int index, const RECT& primary, SIZE size);

// The scale (percent) at which a countdown `size` large at `scale` fits inside `area` (the window
// it is centred on, a recorded region): `scale` itself when it fits, else the largest whole percent
// that fits, but never under 100: a desktop's scale must not push the count past a small region's
// edges, and below 100 % it would be smaller than the program ever draws it.
int CountDownScaleToFit(SIZE size, int scale, SIZE area);
