#pragma once
// Where the region dialog's tool bar goes beside the selection, and what a number typed into the
// width or height box makes of the selection. Rectangles are in the dialog's coordinates.
//
// Threading: plain functions on values.
#include <map>
#include <string>

#include "platform/win32/core/types.h"

// The gap between selection and tool bar at a DPI percentage: 15 px at 100 %, rounded.
int CropToolBarGap(int dpiPercent);
// The tool bar's top-left corner: under the selection, right edges aligned; starting at the
// selection's right edge when that would leave the monitor on the left, and at its left edge when
// it then would leave it on the right; inside the selection above its bottom edge when there is no
// room below.
POINT PlaceCropToolBar(const RECT& selection, SIZE bar, const RECT& monitor, int dpiPercent);
// The monitor the tool bar is placed by: the one of `monitors` holding the selection's centre, else
// `current`. While the selection is dragged across monitors the selection control still names the
// monitor it left, whose edges would put the bar beside the selection instead of under it.
int CropToolBarMonitor(const RECT& selection, const std::map<int, RECT>& monitors, int current);

// The number a size box's text stands for: '-' and '.' are dropped, an empty box is 0, and a
// number beyond the int range is held at its limit.
int ReadCropSizeText(const std::wstring& text);
// `selection` with its right edge (width box) or bottom edge (height box) at `value` from the
// opposite edge, held inside `screen`, the bounding rectangle of all monitors.
RECT ResizeCropSelection(const RECT& selection, bool widthBox, int value, const RECT& screen);
