#include "uikit/controls/switch/SCtrlSwitch.h"

#include <algorithm>

#include "platform/kit/controls/basic/SSliderBar.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {
namespace {
// The thumb keeps to the padding as written, whatever the scale.
constexpr int kUnscaled = 100;
}  // namespace

SCtrlSwitch::SCtrlSwitch() : thumbSkin_(kDefaultThumbSkin) { GetEventSet()->addEvent<EventSliderPos>(); }

HRESULT SCtrlSwitch::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (ToLowerW(name) != L"thumbskin") return SProgress::SetAttribute(name, value, loading);
  thumbSkin_ = value;
  if (!loading) Invalidate();
  return S_FALSE;
}

CSize SCtrlSwitch::SkinSize(const std::wstring& name) const {
  ISkinObj* skin = NamedSkin(name);
  return skin ? skin->GetSkinSize() : CSize();
}

CSize SCtrlSwitch::GetDesiredSize(int, int) {
  const CSize rail = SkinSize(bkgndSkin_);
  const CSize thumb = SkinSize(thumbSkin_);
  if (IsVertical()) return CSize(std::max(rail.cx, thumb.cx), rail.cy);
  return CSize(rail.cx, std::max(rail.cy, thumb.cy));
}

CRect SCtrlSwitch::GetThumbRect() {
  CRect rc = GetClientRect();
  rc.DeflateRect(GetStyle().GetPadding(kUnscaled));
  const CSize thumb = SkinSize(thumbSkin_);
  if (value_ == kOn) rc.left = rc.right - thumb.cx;
  else if (value_ == kOff) rc.right = rc.left + thumb.cx;
  rc.top = rc.bottom - thumb.cy;
  return rc;
}

void SCtrlSwitch::OnPaint(IRenderTarget* rt) {
  BeforePaint(rt);
  const std::wstring* rail = value_ == kOn ? &posSkin_ : value_ == kOff ? &bkgndSkin_ : nullptr;
  if (ISkinObj* skin = rail ? NamedSkin(*rail) : nullptr) skin->DrawByIndex(rt, GetClientRect(), 0);
  if (ISkinObj* thumb = NamedSkin(thumbSkin_)) thumb->DrawByIndex(rt, GetThumbRect(), 0);
}

void SCtrlSwitch::OnLButtonDown(UINT, CPoint) { SetCapture(); }

void SCtrlSwitch::OnLButtonUp(UINT, CPoint) {
  ReleaseCapture();
  SetValue(value_ == kOff ? kOn : kOff);
  EventSliderPos evt(this);
  evt.nPos = value_;
  FireEvent(evt);
  Invalidate();
}

void RegisterSwitch(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlSwitch>(); }

}  // namespace SOUI
