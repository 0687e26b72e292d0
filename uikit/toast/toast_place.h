#pragma once
// Where a toast stands beside a window it must neither cover nor be covered by (the countdown
// before a recording): the rectangles as pure arithmetic for a table.
//
// Threading: stateless; any thread.
#include "platform/win32/core/types.h"

// `toast` (where the toast would stand) when it does not overlap `clearOf`; else moved up so
// that its bottom lies `gap` above `clearOf`'s top, when it stays on `monitor` so; else moved
// down to `gap` below `clearOf`'s bottom, when it stays on `monitor` so; else as it was.
RECT ToastRectClearOf(const RECT& toast, const RECT& clearOf, const RECT& monitor, int gap);
