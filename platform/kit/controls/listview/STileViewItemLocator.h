#pragma once
// Where the tiles of a tile view are: tiles of one size in rows, "marginSize" apart and from the
// edges, as many to a row as the view's width holds (at least one).
//
// Threading: user-interface thread only.
#include "platform/kit/core/kit_types.h"
#include "platform/kit/layout/SLayoutSize.h"

namespace SOUI {

class STileViewItemLocator {
 public:
  STileViewItemLocator(SLayoutSize itemHeight, SLayoutSize itemWidth, SLayoutSize marginSize);
  STileViewItemLocator(int itemHeight, int itemWidth, int marginSize);
  virtual ~STileViewItemLocator() = default;

  void SetScale(int scale) { scale_ = scale; }
  void SetTileViewWidth(int width) { viewWidth_ = width; }
  int GetItemWidth() const { return itemWidth_.toPixelSize(scale_); }
  int GetItemHeight() const { return itemHeight_.toPixelSize(scale_); }
  int GetMarginSize() const { return marginSize_.toPixelSize(scale_); }
  SLayoutSize& MarginSize() { return marginSize_; }
  int GetCountInRow() const;
  int GetRowHeight() const { return GetItemHeight() + GetMarginSize(); }
  // An item's rectangle on the view (the view's top-left is 0,0).
  CRect GetItemRect(int index) const;
  int GetTotalHeight(int count) const;
  // The first item of the row at a vertical position of the view.
  int Position2Item(int position) const;

 private:
  SLayoutSize itemHeight_;
  SLayoutSize itemWidth_;
  SLayoutSize marginSize_;
  int scale_ = 100;
  int viewWidth_ = 0;
};

}  // namespace SOUI
