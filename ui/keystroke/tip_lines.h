#pragma once
// Which line of the keystroke display shows which item, and where the display sits. In the lower
// half of its monitor the items fill the last lines, newest at the bottom (so they grow towards
// the middle); in the upper half they fill the first lines, newest at the top. Lines without an
// item are fully clear.
//
// Threading: pure functions.
#include <string>
#include <vector>

#include "platform/win32/core/types.h"
#include "ui/keystroke/KeyInputCapture.h"

struct KeyTipLine {
  std::wstring text;
  int alpha = 0;
  bool operator==(const KeyTipLine&) const = default;
};

// The alpha a line shows for an item's level: the level rounded up to one of sixteen steps (255 at
// the top), 0 only for a level of 0 or less. Each change of a line's alpha paints the display again
// (and, without a compositor, shapes it anew), which at a large font is a screen's worth of
// pixels: a fade paints it sixteen times instead of once a tick.
int ShownAlpha(float level);
// How each of `items` looks when shown, in their order: a tick that leaves these alike changes
// nothing on the screen.
std::vector<KeyTipLine> KeyTipLooks(const std::vector<KeyDisplayItem>& items);
// `items` oldest first; at most `lineCount` of the newest are shown.
std::vector<KeyTipLine> ArrangeKeyTipLines(const std::vector<KeyDisplayItem>& items, int lineCount, bool lowerHalf);
// Whether the window is at least as far from the monitor's top as from its bottom.
bool SitsInLowerHalf(const RECT& window, const RECT& monitor);
// The display's rectangle: `width` × `height`, 50 pixels in from the work area's left and bottom.
RECT KeyTipPlacement(const RECT& workArea, int width, int height);
// The largest display the work area shows whole, 50 pixels in from each of its edges (at least
// 1 × 1 however small the area): the display's size at any font is bounded by it.
SIZE KeyTipRoom(const RECT& workArea);
// The window moved, keeping its size where it can, so that it lies inside the work area; a
// window larger than the area is cut to it.
RECT KeepKeyTipInside(const RECT& window, const RECT& workArea);
