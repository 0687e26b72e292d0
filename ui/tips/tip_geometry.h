#pragma once
// Where the tip windows stand and how tall they are, as pure arithmetic for their tables.
#include "platform/win32/core/types.h"

// A design length at a scale in percent, halves taken upwards (15 at 150 % is 23).
int ScaleLengthHalfUp(int length, int scalePercent);
// The top-left corner of a hint bubble of `bubbleHeight` for a control whose top edge's middle is
// `anchor` (screen): its bottom edge 5 design pixels above the anchor and its left edge 15 left of
// it, so the pointer drawn in the bubble's first 30 pixels points at the control.
POINT HintBubbleTopLeft(POINT anchor, int bubbleHeight, int scalePercent);
// The height of a result tip of layout height `height`: 65 less without an icon, 16 less without
// a description and 16 less without a main line.
int FinishTipHeight(int height, bool hasIcon, bool hasMainLine, bool hasDescription);
