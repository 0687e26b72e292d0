#pragma once
// Rows of a list view each as high as it was last measured, rows not measured yet of a default
// height ("defHeight"), "dividerSize" apart.
//
// Threading: user-interface thread only.
#include <vector>

#include "platform/kit/controls/listview/SListViewItemLocator.h"

namespace SOUI {

class SListViewItemLocatorFlex : public SListViewItemLocator {
 public:
  SListViewItemLocatorFlex(int defaultHeight, int dividerSize);
  bool IsFixHeight() const override { return false; }
  int GetItemHeight(int index) const override;
  void SetItemHeight(int index, int height) override;
  void OnDataSetChanged(int count) override;
  int Item2Position(int index) const override;
  int Position2Item(int position) const override;
  int GetTotalHeight(int count) const override;
  int GetDividerSize() const override { return divider_; }

 private:
  // Brings the row tops up to date from the first row whose height changed.
  void UpdateTops() const;

  int default_;
  int divider_;
  std::vector<int> heights_;             // per row, 0 while not measured
  mutable std::vector<long long> tops_;  // tops_[i]: the top of row i; one past the last row too
  mutable size_t staleFrom_ = 0;
};

}  // namespace SOUI
