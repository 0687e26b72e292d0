#pragma once
// Where a combo box's drop-down goes and how tall its list is, from the numbers the combo and its
// list give. Pixels throughout.
#include "platform/kit/core/kit_types.h"

namespace SOUI {

struct DropDownFit {
  int listWidth = 0;   // the list's desired width, used when fitting the content
  bool fitContent = false;
  int minWidth = -1;   // none when not above 0
  int marginLeft = 0;  // the list's style margins
  int marginRight = 0;
  int offsetX = 0;
  int offsetY = 0;     // away from the combo: down when opening downwards, up otherwise
};

// The kit's rectangle widened to the content and the minimum width, widened by the list's
// margins, and moved by the offsets.
CRect FitDropDownRect(CRect rc, bool downward, const DropDownFit& fit);

// The drop height h (below 1: fit the items) against the items' height plus the list's top and
// bottom margins; without items, h itself.
int DropListHeight(int dropHeight, int itemHeight, int count, int marginTop, int marginBottom);

}  // namespace SOUI
