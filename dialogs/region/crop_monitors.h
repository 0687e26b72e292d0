#pragma once
// The monitors as the region dialog sees them, kept for the whole run: each monitor's screen
// rectangle (the crop monitor table, which the custom-area mode reads), the same rectangles in
// the dialog's coordinates, and the bounding rectangle of all monitors, whose top-left corner is
// the dialog's origin. The bounding rectangle always holds (0, 0) and only ever grows, so that a
// monitor gone since an earlier opening keeps its place. An index no monitor has gives an empty
// rectangle.
//
// Threading: user-interface thread only.
#include <map>

#include "platform/win32/core/types.h"

// Takes the monitors anew: `screen` maps a monitor index to its screen rectangle.
void RefillCropMonitors(const std::map<int, RECT>& screen);
const RECT& GetCropBounds();
// The bounding rectangle in the dialog's coordinates.
RECT CropBoundsInDialog();
const std::map<int, RECT>& GetCropMonitorsInDialog();
RECT CropMonitorInDialog(int index);
RECT CropMonitorOnScreen(int index);
