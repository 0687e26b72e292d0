#pragma once
// The thumb of a view's scroll bar: a bar over the view's right edge (vertical) or bottom edge
// (horizontal) that the view places itself (it takes no part in the layout) and that can be
// dragged; the drag tells the view the new scroll position.
//
// Threading: user-interface thread only.
#include <functional>

#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SScrollThumb : public SWindow {
  SOUI_CLASS_NAME_EX(SScrollThumb, SWindow, L"scrollthumb", Window)
 public:
  // `scrollTo` takes the new position in the view's content.
  explicit SScrollThumb(std::function<void(int)> scrollTo, bool vertical = true);
  // Shows the thumb for content of `total` pixels seen `page` at a time from `pos`, along the
  // right (vertical) or bottom (horizontal) edge of `track`; hidden when everything fits.
  void Update(const CRect& track, int total, int page, int pos);
  bool IsLayoutParticipant() const override { return false; }

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;

 private:
  // The extent of a rectangle and the coordinate of a point along the thumb's axis.
  int Along(const CRect& rc) const { return vertical_ ? rc.Height() : rc.Width(); }
  int Along(CPoint pt) const { return vertical_ ? pt.y : pt.x; }

  std::function<void(int)> scrollTo_;
  bool vertical_;
  CRect track_;
  int total_ = 0;
  int page_ = 0;
  int pos_ = 0;
  bool dragging_ = false;
  int dragStart_ = 0;
  int dragStartPos_ = 0;
};

inline constexpr int kScrollThumbWidth = 6;
inline constexpr int kScrollThumbMinLength = 10;
inline constexpr COLORREF kScrollThumbFace = RGBA(0xC0, 0xC0, 0xC0, 0xFF);

}  // namespace SOUI
