#include "platform/kit/controls/basic/SSliderBar.h"

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"

namespace SOUI {

SSliderBar::SSliderBar() {
  SetAttribute(L"focusable", L"1", TRUE);
  GetEventSet()->addEvent<EventSliderPos>();
}

HRESULT SSliderBar::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"thumbskin") thumbSkin_ = value;
  else if (n == L"thumbinrail") thumbInRail_ = ParseKitBool(value);
  else return SProgress::SetAttribute(name, value, loading);
  if (!loading) Invalidate();
  return S_FALSE;
}

CSize SSliderBar::ThumbSize() const {
  if (ISkinObj* skin = NamedSkin(thumbSkin_)) return skin->GetSkinSize();
  int side = kDefaultThumbSize * GetScale() / 100;
  return CSize(side, side);
}

CRect SSliderBar::GetRailRect() const {
  CRect rc = GetClientRect();
  CSize thumb = ThumbSize();
  int thickness = kDefaultRailThickness * GetScale() / 100;
  // A picture rail is as thick as its picture; a colour has no size of its own and keeps the
  // default thickness (taking its zero would leave no rail to draw).
  if (ISkinObj* skin = NamedSkin(bkgndSkin_)) {
    const int own = IsVertical() ? skin->GetSkinSize().cx : skin->GetSkinSize().cy;
    if (own > 0) thickness = own;
  }
  if (IsVertical()) {
    int inset = thumbInRail_ ? thumb.cy / 2 : 0;
    int x = rc.left + (rc.Width() - thickness) / 2;
    return CRect(x, rc.top + inset, x + thickness, rc.bottom - inset);
  }
  int inset = thumbInRail_ ? thumb.cx / 2 : 0;
  int y = rc.top + (rc.Height() - thickness) / 2;
  return CRect(rc.left + inset, y, rc.right - inset, y + thickness);
}

CRect SSliderBar::GetPartRect(int part) const {
  CRect rail = GetRailRect();
  if (part != SC_THUMB) return rail;
  CRect filled = FilledRect();
  CSize thumb = ThumbSize();
  CRect rc = GetClientRect();
  if (IsVertical()) {
    int cy = filled.top;
    int x = rc.left + (rc.Width() - thumb.cx) / 2;
    return CRect(x, cy - thumb.cy / 2, x + thumb.cx, cy - thumb.cy / 2 + thumb.cy);
  }
  int cx = filled.right;
  int y = rc.top + (rc.Height() - thumb.cy) / 2;
  return CRect(cx - thumb.cx / 2, y, cx - thumb.cx / 2 + thumb.cx, y + thumb.cy);
}

int SSliderBar::HitTest(CPoint pt) const {
  if (GetPartRect(SC_THUMB).PtInRect(pt)) return SC_THUMB;
  return GetClientRect().PtInRect(pt) ? SC_RAIL : 0;
}

int SSliderBar::ValueFromPoint(CPoint pt) const {
  CRect rail = GetRailRect();
  double ratio;
  if (IsVertical()) ratio = rail.Height() > 0 ? static_cast<double>(rail.bottom - pt.y) / rail.Height() : 0.0;
  else ratio = rail.Width() > 0 ? static_cast<double>(pt.x - rail.left) / rail.Width() : 0.0;
  ratio = std::clamp(ratio, 0.0, 1.0);
  return min_ + static_cast<int>(ratio * (max_ - min_) + 0.5);
}

void SSliderBar::MoveTo(int value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  SetValue(value);
  EventSliderPos evt(this);
  evt.nPos = value_;
  FireEvent(evt);
}

void SSliderBar::OnDrawContent(IRenderTarget* rt) {
  SProgress::OnDrawContent(rt);
  CRect thumb = GetPartRect(SC_THUMB);
  if (ISkinObj* skin = NamedSkin(thumbSkin_)) {
    skin->DrawByState(rt, thumb, dragging_ ? WndState_PushDown : GetState());
    return;
  }
  QPainter* p = rt->Painter();
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(Qt::NoPen);
  p->setBrush(ToQColor(kDefaultThumbColor));
  p->drawEllipse(QRectF(thumb.left, thumb.top, thumb.Width(), thumb.Height()));
  p->restore();
}

void SSliderBar::OnLButtonDown(UINT, CPoint pt) {
  SetFocus();
  CRect thumb = GetPartRect(SC_THUMB);
  if (thumb.PtInRect(pt)) {
    CPoint centre = thumb.CenterPoint();
    dragOffset_ = IsVertical() ? pt.y - centre.y : pt.x - centre.x;
  } else {
    dragOffset_ = 0;
    MoveTo(ValueFromPoint(pt));
  }
  dragging_ = true;
  SetCapture();
  Invalidate();
}

void SSliderBar::OnMouseMove(UINT, CPoint pt) {
  if (!dragging_) return;
  CPoint at = pt;
  if (IsVertical()) at.y -= dragOffset_;
  else at.x -= dragOffset_;
  MoveTo(ValueFromPoint(at));
}

void SSliderBar::OnLButtonUp(UINT, CPoint) {
  if (!dragging_) return;
  dragging_ = false;
  ReleaseCapture();
  Invalidate();
}

void SSliderBar::OnKeyDown(UINT vk, UINT, UINT) {
  switch (vk) {
    case VK_LEFT:
    case VK_DOWN: MoveTo(value_ - 1); break;
    case VK_RIGHT:
    case VK_UP: MoveTo(value_ + 1); break;
    case VK_HOME: MoveTo(min_); break;
    case VK_END: MoveTo(max_); break;
    default: SetMsgHandled(FALSE);
  }
}

}  // namespace SOUI
