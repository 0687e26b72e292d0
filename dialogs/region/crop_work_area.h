#pragma once
// The work area (the monitor less the panels' reserved room) of the monitor whose full rectangle
// holds a screen rectangle entirely; when several do, the last one listed.
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

// False, with `workArea` untouched, when no monitor holds `rect` whole.
bool FindWorkAreaHolding(const RECT& rect, RECT* workArea);
