#pragma once
// Where the caption's menu opens: under the menu button's bottom-left corner, 10 px down at 100 %
// scale, scaled and rounded with the button.
//
// Threading: pure function; any thread.
#include "platform/win32/core/types.h"

POINT CaptionMenuOrigin(const RECT& buttonOnScreen, int scalePercent);
