#include "uikit/controls/selectrect/SCtrlSelectRectagle.h"

#include <algorithm>

#include "platform/kit/controls/basic/SSliderBar.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

namespace {

// The round handle drawn when no handle skin can be found.
constexpr int kPlainHandleSize = 10;
constexpr COLORREF kPlainHandleFill = RGBA(0xFF, 0xFF, 0xFF, 0xFF);
constexpr int kPlainHandleBorder = 2;

const wchar_t* CursorOf(int code) {
  using namespace selrect;
  switch (code) {
    case kHitTop:
    case kHitBottom: return L"sizens";
    case kHitLeft:
    case kHitRight: return L"sizewe";
    case kHitTop | kHitLeft:
    case kHitBottom | kHitRight: return L"sizenwse";
    case kHitTop | kHitRight:
    case kHitBottom | kHitLeft: return L"sizenesw";
    case kHitMove: return L"sizeall";
    default: return L"arrow";
  }
}

}  // namespace

SCtrlSelectRectagle::SCtrlSelectRectagle()
    : circleSkin_(kDefaultThumbSkin), lineWeight_(kSelDefaultLineWeight, SLayoutSize::defUnit()) {
  GetEventSet()->addEvent<SEvtSelectRectagle>();
}

HRESULT SCtrlSelectRectagle::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"circleskin") circleSkin_ = value;
  else if (n == L"centerskin") centerSkin_ = value;
  else if (n == L"linecolor") return ParseKitColor(value, &lineColor_) ? S_OK : E_FAIL;
  else if (n == L"lineweight") return lineWeight_.parseString(value) ? S_OK : E_FAIL;
  else return SWindow::SetAttribute(name, value, loading);
  return S_OK;
}

const CRect* SCtrlSelectRectagle::CurrentArea() const {
  auto it = areas.find(currentAreaKey);
  return it == areas.end() ? nullptr : &it->second;
}

void SCtrlSelectRectagle::AdjustSelRect(RECT* out, int code, bool redraw, const RECT& requested) {
  sel_ = selrect::AdjustRect(sel_, requested, code ? code : hitCode_, CurrentArea(), ratio_);
  if (redraw) Invalidate();
  if (out) *out = sel_;
}

void SCtrlSelectRectagle::SetKeepRatio(bool keep, const RECT& ratio) {
  ratio_.keep = keep;
  ratio_.width = static_cast<float>(ratio.right - ratio.left);
  ratio_.height = static_cast<float>(ratio.bottom - ratio.top);
}

void SCtrlSelectRectagle::SetSelSize(RECT* out, int width, int height) {
  sel_ = CRect(0, 0, width, height);
  if (const CRect* area = CurrentArea()) sel_ = selrect::CentredIn(*area, width, height);
  if (out) *out = sel_;
}

int SCtrlSelectRectagle::HitTest(CPoint pt) const { return selrect::HitTest(sel_, HandleSize(), pt); }

CSize SCtrlSelectRectagle::HandleSize() const {
  if (ISkinObj* skin = NamedSkin(circleSkin_)) return skin->GetSkinSize();
  const int side = kPlainHandleSize * GetScale() / 100;
  return CSize(side, side);
}

void SCtrlSelectRectagle::DrawHandle(IRenderTarget* rt, const CRect& box) const {
  if (ISkinObj* skin = NamedSkin(circleSkin_)) {
    skin->DrawByState(rt, box, WndState_Normal);
    return;
  }
  const CPoint round(box.Width(), box.Height());
  rt->FillRoundRect(box, round, kPlainHandleFill);
  rt->DrawRoundRect(box, round, lineColor_, kPlainHandleBorder * GetScale() / 100);
}

void SCtrlSelectRectagle::SetBackdrop(IBitmap* picture) {
  backdrop_ = picture;
  Invalidate();
}

void SCtrlSelectRectagle::OnPaint(IRenderTarget* rt) {
  BeforePaint(rt);
  const CRect client = GetClientRect();
  if (backdrop_) rt->DrawBitmap(client, backdrop_, 0, 0);
  rt->FillSolidRect(client, kSelVeilColor);
  CRect border = sel_;
  const int half = std::max(0, GetLineWeightPx() / 2);
  border.InflateRect(half, half);
  rt->FillSolidRect(border, lineColor_);
  if (backdrop_) rt->DrawBitmap(sel_, backdrop_, sel_.left - client.left, sel_.top - client.top);
  else rt->ClearRect(sel_, kSelClearColor);
  const CSize handle = HandleSize();
  for (int code : selrect::kHandleOrder) DrawHandle(rt, selrect::HandleBox(sel_, code, handle));
  if (ISkinObj* centre = NamedSkin(centerSkin_)) {
    const CSize size = centre->GetSkinSize();
    const CPoint at(sel_.left + (sel_.Width() - size.cx) / 2, sel_.top + (sel_.Height() - size.cy) / 2);
    centre->DrawByState(rt, CRect(at, size), WndState_Normal);
  }
}

void SCtrlSelectRectagle::OnLButtonDown(UINT, CPoint pt) {
  SetCapture();
  SetFocus();
  dragging_ = true;
  hitCode_ = HitTest(pt);
  if (hitCode_ & selrect::kHitEdges) sel_ = selrect::ApplyPoint(sel_, hitCode_, pt);
  else if (hitCode_ == selrect::kHitMove) last_ = pt;
  ShowCursorOf(hitCode_);
  RaiseChanged();
  Invalidate();
}

void SCtrlSelectRectagle::OnMouseMove(UINT, CPoint pt) {
  if (!dragging_) {
    ShowCursorOf(HitTest(pt));
    return;
  }
  if (hitCode_ == selrect::kHitMove) {
    sel_.OffsetRect(pt.x - last_.x, pt.y - last_.y);
    last_ = pt;
  } else {
    const CRect requested = selrect::UncrossSides(selrect::ApplyPoint(sel_, hitCode_, pt), hitCode_);
    AdjustSelRect(nullptr, hitCode_, false, requested);
  }
  RaiseChanged();
  Invalidate();
}

void SCtrlSelectRectagle::OnLButtonUp(UINT, CPoint pt) {
  ReleaseCapture();
  if (dragging_ && hitCode_ == selrect::kHitMove) {
    currentAreaKey = FindAreaAt(pt);
    if (const CRect* area = CurrentArea()) sel_ = selrect::PushInside(sel_, *area);
    RaiseChanged();
  }
  dragging_ = false;
  hitCode_ = selrect::kHitNone;
  ShowCursorOf(hitCode_);
  Invalidate();
}

void SCtrlSelectRectagle::ShowCursorOf(int code) { SetCursorShape(CursorOf(code)); }

void SCtrlSelectRectagle::RaiseChanged() {
  SEvtSelectRectagle evt(this);
  evt.left = sel_.left;
  evt.top = sel_.top;
  evt.width = sel_.Width();
  evt.height = sel_.Height();
  FireEvent(evt);
}

void RegisterSelectRectagle(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlSelectRectagle>(); }

}  // namespace SOUI
