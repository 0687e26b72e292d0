#pragma once
// Where the rows of a list view are: every row "itemHeight" high, with "dividerSize" between rows.
//
// Threading: user-interface thread only.
#include <algorithm>

namespace SOUI {

class SListViewItemLocatorFix {
 public:
  SListViewItemLocatorFix(int itemHeight, int dividerSize)
      : height_(std::max(1, itemHeight)), divider_(std::max(0, dividerSize)) {}
  int GetItemHeight() const { return height_; }
  int GetDividerSize() const { return divider_; }
  int Item2Position(int index) const { return index * (height_ + divider_); }
  // The row at a vertical position (may be past the last row).
  int Position2Item(int position) const { return std::max(0, position) / (height_ + divider_); }
  int GetTotalHeight(int count) const { return count <= 0 ? 0 : count * (height_ + divider_) - divider_; }

 private:
  int height_;
  int divider_;
};

}  // namespace SOUI
