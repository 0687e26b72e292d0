#include "platform/kit/controls/listview/STileViewItemLocator.h"

#include <algorithm>

namespace SOUI {

STileViewItemLocator::STileViewItemLocator(SLayoutSize itemHeight, SLayoutSize itemWidth, SLayoutSize marginSize)
    : itemHeight_(itemHeight), itemWidth_(itemWidth), marginSize_(marginSize) {}

STileViewItemLocator::STileViewItemLocator(int itemHeight, int itemWidth, int marginSize)
    : itemHeight_(static_cast<float>(itemHeight), SLayoutSize::px),
      itemWidth_(static_cast<float>(itemWidth), SLayoutSize::px),
      marginSize_(static_cast<float>(marginSize), SLayoutSize::px) {}

int STileViewItemLocator::GetCountInRow() const {
  int m = GetMarginSize();
  return std::max(1, (viewWidth_ - m) / std::max(1, GetItemWidth() + m));
}

CRect STileViewItemLocator::GetItemRect(int index) const {
  int m = GetMarginSize();
  int row = index / GetCountInRow();
  int col = index % GetCountInRow();
  int left = m + col * (GetItemWidth() + m);
  int top = m + row * GetRowHeight();
  return CRect(left, top, left + GetItemWidth(), top + GetItemHeight());
}

int STileViewItemLocator::GetTotalHeight(int count) const {
  if (count <= 0) return 0;
  int rows = (count + GetCountInRow() - 1) / GetCountInRow();
  return GetMarginSize() + rows * GetRowHeight();
}

int STileViewItemLocator::Position2Item(int position) const {
  int row = std::max(0, position - GetMarginSize()) / std::max(1, GetRowHeight());
  return row * GetCountInRow();
}

}  // namespace SOUI
