#include "platform/kit/controls/scroll/SScrollView.h"

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

SScrollView::SScrollView() { GetEventSet()->addEvent<EventScrollViewOriginChanged>(); }

void SScrollView::OnInitFinished(pugi::xml_node) {
  thumb_ = new SScrollThumb([this](int y) { SetViewOrigin(CPoint(origin_.x, y)); });
  InsertPart(thumb_);
  if (!sbSkin_.empty()) thumb_->SetAttribute(L"skin", sbSkin_, TRUE);
}

void SScrollView::UpdateThumb() {
  if (!thumb_) return;
  CRect client = SWindow::GetChildrenLayoutRect();
  thumb_->Update(client, GetViewSize().cy, client.Height(), origin_.y);
}

HRESULT SScrollView::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"viewsize") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    int w, h;
    if (parts.size() != 2 || !ParseKitInt(TrimW(parts[0]), &w) || !ParseKitInt(TrimW(parts[1]), &h)) return E_INVALIDARG;
    viewSize_ = CSize(w, h);
    if (!loading) SetViewOrigin(origin_);
    return S_OK;
  }
  if (n == L"scrollspeed") scrollSpeed_ = KitIntOr(value, 100);
  else if (n == L"sbskin") sbSkin_ = value;
  else if (n == L"sbarrowsize") {
    // The bar has no arrows: every size, "0" among them, leaves it as it is.
  }
  else return SWindow::SetAttribute(name, value, loading);
  return S_FALSE;
}

int SScrollView::ResolvePart(int value, int clientExtent, bool width) const {
  if (value == -2) return clientExtent;
  if (value >= 0) return value;
  // -1: what the children need across the client's width.
  CRect client = SWindow::GetChildrenLayoutRect();
  auto* self = const_cast<SScrollView*>(this);
  CSize need = GetLayout()->MeasureChildren(self, width ? -1 : ResolvePart(viewSize_.cx, client.Width(), true), -1);
  return std::max<int>(clientExtent, width ? need.cx : need.cy);
}

CSize SScrollView::GetViewSize() const {
  CRect client = SWindow::GetChildrenLayoutRect();
  return CSize(ResolvePart(viewSize_.cx, client.Width(), true), ResolvePart(viewSize_.cy, client.Height(), false));
}

void SScrollView::SetViewSize(CSize size) {
  viewSize_ = size;
  SetViewOrigin(origin_);
  RequestRelayout();
}

CRect SScrollView::GetChildrenLayoutRect() const {
  CRect client = SWindow::GetChildrenLayoutRect();
  CSize view = GetViewSize();
  return CRect(client.left - origin_.x, client.top - origin_.y, client.left - origin_.x + view.cx,
               client.top - origin_.y + view.cy);
}

void SScrollView::SetViewOrigin(CPoint origin) {
  CRect client = SWindow::GetChildrenLayoutRect();
  CSize view = GetViewSize();
  origin.x = std::clamp<LONG>(origin.x, 0, std::max<LONG>(0, view.cx - client.Width()));
  origin.y = std::clamp<LONG>(origin.y, 0, std::max<LONG>(0, view.cy - client.Height()));
  if (origin == origin_) return;
  EventScrollViewOriginChanged evt(this);
  evt.ptOldOrigin = origin_;
  evt.ptNewOrigin = origin;
  origin_ = origin;
  RequestRelayout();
  UpdateLayout();
  UpdateThumb();
  FireEvent(evt);
}

BOOL SScrollView::OnMouseWheel(UINT, short delta, CPoint) {
  SetViewOrigin(CPoint(origin_.x, origin_.y - delta * scrollSpeed_ / 120));
  return TRUE;
}

void SScrollView::OnKeyDown(UINT vk, UINT, UINT) {
  int page = std::max(1, static_cast<int>(GetClientRect().Height()));
  CPoint o = origin_;
  switch (vk) {
    case VK_UP: o.y -= scrollSpeed_ / 3; break;
    case VK_DOWN: o.y += scrollSpeed_ / 3; break;
    case VK_PRIOR: o.y -= page; break;
    case VK_NEXT: o.y += page; break;
    case VK_HOME: o.y = 0; break;
    case VK_END: o.y = GetViewSize().cy; break;
    default: SetMsgHandled(FALSE); return;
  }
  SetViewOrigin(o);
}

void SScrollView::OnChildrenLaidOut() {
  SetViewOrigin(origin_);
  UpdateThumb();
}

void RegisterScrollControls(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SScrollView>(); }

}  // namespace SOUI
