#include "platform/kit/controls/basic/SScrollThumb.h"

#include <algorithm>

namespace SOUI {

SScrollThumb::SScrollThumb(std::function<void(int)> scrollTo, bool vertical)
    : scrollTo_(std::move(scrollTo)), vertical_(vertical) {}

void SScrollThumb::Update(const CRect& track, int total, int page, int pos) {
  track_ = track;
  total_ = total;
  page_ = page;
  pos_ = pos;
  int extent = Along(track);
  if (total <= page || extent <= 0) {
    SetVisible(FALSE);
    return;
  }
  int length = std::max<int>(kScrollThumbMinLength, static_cast<int>(static_cast<long long>(extent) * page / total));
  int start = static_cast<int>(static_cast<long long>(extent - length) * pos / (total - page));
  SetVisible(TRUE);
  if (vertical_) Move(CRect(track.right - kScrollThumbWidth, track.top + start, track.right, track.top + start + length));
  else Move(CRect(track.left + start, track.bottom - kScrollThumbWidth, track.left + start + length, track.bottom));
  BringWindowToTop();
}

void SScrollThumb::OnDrawBackground(IRenderTarget* rt) {
  if (ISkinObj* skin = GetSkin()) skin->DrawByState(rt, GetWindowRect(), GetState());
  else rt->FillSolidRect(GetWindowRect(), kScrollThumbFace);
}

void SScrollThumb::OnLButtonDown(UINT, CPoint pt) {
  dragging_ = true;
  dragStart_ = Along(pt);
  dragStartPos_ = pos_;
  SetCapture();
}

void SScrollThumb::OnMouseMove(UINT, CPoint pt) {
  if (!dragging_) return;
  int travel = Along(track_) - Along(GetWindowRect());
  if (travel <= 0) return;
  long long delta = static_cast<long long>(Along(pt) - dragStart_) * (total_ - page_) / travel;
  scrollTo_(std::clamp(static_cast<int>(dragStartPos_ + delta), 0, total_ - page_));
}

void SScrollThumb::OnLButtonUp(UINT, CPoint) {
  dragging_ = false;
  ReleaseCapture();
}

}  // namespace SOUI
