#pragma once
// The drawing tool bar's rules that need no window: what a size index means to the board, which
// skin the size button and which classes the size popup's buttons wear, and where a popup of the
// tool bar goes.
//
// Threading: any thread (no state).
#include <string>

#include "platform/kit/core/kit_types.h"

namespace SOUI {

struct PaintSize {
  int penWidth;
  int textHeight;
};

inline constexpr int kSizeIndexCount = 3;

// The board's values for a size index 0 (small) to 2 (large); false for any other index.
bool PaintSizeFor(int index, PaintSize* size);
// The size button's skin in the board's mode for a size index; empty for another index (the
// button keeps its skin).
std::wstring SizeButtonSkin(bool textMode, int index);
// The size popup's button class in the board's mode for a button id 0 to 2; empty otherwise.
std::wstring SizeButtonClass(bool textMode, int id);
// The space between a popup and the tool bar at a kit scale in percent.
int PopupGap(int scale);
// Where a popup of `size` goes: its right edge the gap left of the tool bar, bottoms aligned.
CRect PopupRectLeftOf(const CRect& toolBar, CSize size, int scale);

}  // namespace SOUI
