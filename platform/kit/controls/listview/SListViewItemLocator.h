#pragma once
// Where the rows of a list view are, "dividerSize" apart: all of one height ("itemHeight",
// SListViewItemLocatorFix) or each of the height it was measured at (SListViewItemLocatorFlex).
//
// Threading: user-interface thread only.
#include <algorithm>

namespace SOUI {

class SListViewItemLocator {
 public:
  virtual ~SListViewItemLocator() = default;
  virtual bool IsFixHeight() const = 0;
  virtual int GetItemHeight(int index) const = 0;
  // A row's measured height; rows of one height keep theirs.
  virtual void SetItemHeight(int index, int height) = 0;
  // The number of rows changed: measured heights are forgotten.
  virtual void OnDataSetChanged(int count) = 0;
  virtual int Item2Position(int index) const = 0;
  // The row at a vertical position (may be past the last row).
  virtual int Position2Item(int position) const = 0;
  virtual int GetTotalHeight(int count) const = 0;
  virtual int GetDividerSize() const = 0;
};

class SListViewItemLocatorFix : public SListViewItemLocator {
 public:
  SListViewItemLocatorFix(int itemHeight, int dividerSize)
      : height_(std::max(1, itemHeight)), divider_(std::max(0, dividerSize)) {}
  int GetItemHeight() const { return height_; }
  bool IsFixHeight() const override { return true; }
  int GetItemHeight(int) const override { return height_; }
  void SetItemHeight(int, int) override {}
  void OnDataSetChanged(int) override {}
  int GetDividerSize() const override { return divider_; }
  int Item2Position(int index) const override { return index * (height_ + divider_); }
  int Position2Item(int position) const override { return std::max(0, position) / (height_ + divider_); }
  int GetTotalHeight(int count) const override { return count <= 0 ? 0 : count * (height_ + divider_) - divider_; }

 private:
  int height_;
  int divider_;
};

}  // namespace SOUI
