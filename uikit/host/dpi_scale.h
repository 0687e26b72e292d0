#pragma once
// Scale percents (100 = 96 DPI; the kit's NormalizeScale snaps them to its steps) and the window sizes that follow a change of DPI or display.
#include "platform/kit/core/kit_types.h"

// The percent of a DPI value (rounded down).
int DpiToPercent(int dpi);
// The window rectangle grown or shrunk to `scale` percent about the old rectangle's centre.
SOUI::CRect ScaleAboutCentre(const SOUI::CRect& rect, int scale);
// The size a window takes after the display became `screen`: grown towards the minimum size when
// it is lower than that minimum, never beyond the screen; unchanged otherwise.
SOUI::CSize FitToMinimum(SOUI::CSize current, SOUI::CSize minimum, SOUI::CSize screen);
