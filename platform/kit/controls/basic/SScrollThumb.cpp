#include "platform/kit/controls/basic/SScrollThumb.h"

#include <algorithm>

namespace SOUI {

SScrollThumb::SScrollThumb(std::function<void(int)> scrollTo) : scrollTo_(std::move(scrollTo)) {}

void SScrollThumb::Update(const CRect& track, int total, int page, int pos) {
  track_ = track;
  total_ = total;
  page_ = page;
  pos_ = pos;
  if (total <= page || track.Height() <= 0) {
    SetVisible(FALSE);
    return;
  }
  int length = std::max<int>(kScrollThumbMinLength, static_cast<int>(static_cast<long long>(track.Height()) * page / total));
  int top = track.top + static_cast<int>(static_cast<long long>(track.Height() - length) * pos / (total - page));
  SetVisible(TRUE);
  Move(CRect(track.right - kScrollThumbWidth, top, track.right, top + length));
  BringWindowToTop();
}

void SScrollThumb::OnDrawBackground(IRenderTarget* rt) {
  if (ISkinObj* skin = GetSkin()) skin->DrawByState(rt, GetWindowRect(), GetState());
  else rt->FillSolidRect(GetWindowRect(), kScrollThumbFace);
}

void SScrollThumb::OnLButtonDown(UINT, CPoint pt) {
  dragging_ = true;
  dragStartY_ = pt.y;
  dragStartPos_ = pos_;
  SetCapture();
}

void SScrollThumb::OnMouseMove(UINT, CPoint pt) {
  if (!dragging_) return;
  int travel = track_.Height() - GetWindowRect().Height();
  if (travel <= 0) return;
  long long delta = static_cast<long long>(pt.y - dragStartY_) * (total_ - page_) / travel;
  scrollTo_(std::clamp(static_cast<int>(dragStartPos_ + delta), 0, total_ - page_));
}

void SScrollThumb::OnLButtonUp(UINT, CPoint) {
  dragging_ = false;
  ReleaseCapture();
}

}  // namespace SOUI
