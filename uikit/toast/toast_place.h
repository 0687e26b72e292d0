#pragma once
// Where a toast stands beside the windows it must neither cover nor be covered by (the loading
// card, the countdown before a recording, a recorded region's frame): the rectangles as pure
// arithmetic for a table.
//
// Threading: stateless; any thread.
#include <vector>

#include "platform/win32/core/types.h"

// `toast` (where the toast would stand) when it overlaps none of `clearOf`; else the toast moved
// beside one of them, `gap` away above, below, left of or right of it, to the nearest such place
// that lies on `monitor` and overlaps none of them (above before below before left before right
// when two are as near). Where there is no such place, the largest of `clearOf` is given up (a
// region as large as the monitor) and the rest are kept clear of the same way; with none left,
// `toast` as it was.
RECT ToastRectClearOf(const RECT& toast, std::vector<RECT> clearOf, const RECT& monitor, int gap);
