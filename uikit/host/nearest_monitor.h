#pragma once
// The rectangle of the monitor nearest to a rectangle (the one it overlaps most, else the closest),
// and of the primary monitor (what Windows calls the desktop window's rectangle).
//
// Threading: any thread.
#include "platform/win32/core/types.h"

// FALSE when no monitor is known.
BOOL NearestMonitorRect(const RECT& rect, RECT* monitor);
// Empty when no monitor is primary.
RECT PrimaryMonitorRect();
