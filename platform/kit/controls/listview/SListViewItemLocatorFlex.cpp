#include "platform/kit/controls/listview/SListViewItemLocatorFlex.h"

#include <algorithm>

namespace SOUI {

SListViewItemLocatorFlex::SListViewItemLocatorFlex(int defaultHeight, int dividerSize)
    : default_(std::max(1, defaultHeight)), divider_(std::max(0, dividerSize)), tops_(1, 0) {}

int SListViewItemLocatorFlex::GetItemHeight(int index) const {
  if (index < 0 || index >= static_cast<int>(heights_.size()) || heights_[static_cast<size_t>(index)] <= 0)
    return default_;
  return heights_[static_cast<size_t>(index)];
}

void SListViewItemLocatorFlex::SetItemHeight(int index, int height) {
  if (index < 0 || index >= static_cast<int>(heights_.size()) || GetItemHeight(index) == std::max(1, height)) return;
  heights_[static_cast<size_t>(index)] = std::max(1, height);
  staleFrom_ = std::min(staleFrom_, static_cast<size_t>(index));
}

void SListViewItemLocatorFlex::OnDataSetChanged(int count) {
  heights_.assign(static_cast<size_t>(std::max(0, count)), 0);
  tops_.assign(1, 0);
  staleFrom_ = 0;
}

void SListViewItemLocatorFlex::UpdateTops() const {
  if (staleFrom_ >= heights_.size() && tops_.size() == heights_.size() + 1) return;
  tops_.resize(heights_.size() + 1);
  for (size_t i = staleFrom_; i < heights_.size(); ++i)
    tops_[i + 1] = tops_[i] + GetItemHeight(static_cast<int>(i)) + divider_;
  staleFrom_ = heights_.size();
}

int SListViewItemLocatorFlex::Item2Position(int index) const {
  UpdateTops();
  int known = static_cast<int>(heights_.size());
  if (index <= known) return static_cast<int>(tops_[static_cast<size_t>(std::max(0, index))]);
  // Rows the adapter has not told of yet count at the default height.
  return static_cast<int>(tops_.back() + static_cast<long long>(index - known) * (default_ + divider_));
}

int SListViewItemLocatorFlex::Position2Item(int position) const {
  UpdateTops();
  position = std::max(0, position);
  if (position >= tops_.back()) {
    int known = static_cast<int>(heights_.size());
    return known + static_cast<int>((position - tops_.back()) / (default_ + divider_));
  }
  // The last row whose top is at or above the position.
  auto above = std::upper_bound(tops_.begin(), tops_.end(), static_cast<long long>(position));
  return static_cast<int>(above - tops_.begin()) - 1;
}

int SListViewItemLocatorFlex::GetTotalHeight(int count) const {
  return count <= 0 ? 0 : Item2Position(count) - divider_;
}

}  // namespace SOUI
