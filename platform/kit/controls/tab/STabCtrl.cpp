#include "platform/kit/controls/tab/STabCtrl.h"

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/lang/STranslator.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"

namespace SOUI {

HRESULT STabPage::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  if (ToLowerW(name) != L"title") return SWindow::SetAttribute(name, value, loading);
  title_ = STranslatorMgr::Instance().tr(SNamedString::Instance().Resolve(value));
  return S_FALSE;
}

void STabPage::SetTitle(const std::wstring& title) {
  title_ = title;
  if (GetParent()) GetParent()->Invalidate();
}

STabCtrl::STabCtrl() {
  SetAttribute(L"focusable", L"1", TRUE);
  GetEventSet()->addEvent<EventTabSelChanging>();
  GetEventSet()->addEvent<EventTabSelChanged>();
  GetEventSet()->addEvent<EventTabItemHover>();
  GetEventSet()->addEvent<EventTabItemLeave>();
}

HRESULT STabCtrl::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  bool ok = true;
  if (n == L"cursel") curSel_ = KitIntOr(value, 0);
  else if (n == L"tabwidth") ok = tabWidth_.parseString(value);
  else if (n == L"tabheight") ok = tabHeight_.parseString(value);
  else if (n == L"tabintersize") ok = interSize_.parseString(value);
  else if (n == L"tabalign") tabAlign_ = ToLowerW(value);
  else if (n == L"tabskin") tabSkin_ = value;
  else if (n == L"text-x") textX_ = KitIntOr(value, -1);
  else if (n == L"text-y") textY_ = KitIntOr(value, -1);
  else return SWindow::SetAttribute(name, value, loading);
  if (!ok) return E_INVALIDARG;
  if (!loading) {
    for (int i = 0; i < GetItemCount(); ++i) PlacePage(GetItem(i));
    Invalidate();
  }
  return S_OK;
}

void STabCtrl::OnInitFinished(pugi::xml_node) {
  for (int i = 0; i < GetItemCount(); ++i) PlacePage(GetItem(i));
  if (curSel_ < 0 || curSel_ >= GetItemCount()) curSel_ = GetItemCount() > 0 ? 0 : -1;
  ShowOnly(curSel_);
}

int STabCtrl::GetItemCount() const {
  int n = 0;
  for (int i = 0; i < GetChildrenCount(); ++i) n += GetChild(i)->IsClass(STabPage::GetClassName());
  return n;
}

STabPage* STabCtrl::GetItem(int index) const {
  int n = 0;
  for (int i = 0; i < GetChildrenCount(); ++i) {
    SWindow* c = GetChild(i);
    if (!c->IsClass(STabPage::GetClassName())) continue;
    if (n++ == index) return static_cast<STabPage*>(c);
  }
  return nullptr;
}

void STabCtrl::PlacePage(STabPage* page) {
  int scale = GetScale();
  // The page fills what the strip leaves.
  std::wstring pos = Vertical() ? std::to_wstring(tabWidth_.toPixelSize(scale)) + L"px,0,-0,-0"
                                : L"0," + std::to_wstring(tabHeight_.toPixelSize(scale)) + L"px,-0,-0";
  page->SetAttribute(L"pos", pos, TRUE);
  page->RequestRelayout();
}

void STabCtrl::ShowOnly(int index) {
  for (int i = 0; i < GetItemCount(); ++i) GetItem(i)->SetVisible(i == index ? TRUE : FALSE);
  Invalidate();
}

BOOL STabCtrl::SetCurSel(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  if (index == curSel_) return TRUE;
  EventTabSelChanging changing(this);
  changing.uOldSel = static_cast<UINT>(curSel_);
  changing.uNewSel = static_cast<UINT>(index);
  FireEvent(changing);
  if (changing.bCancel) return FALSE;
  int old = curSel_;
  curSel_ = index;
  ShowOnly(index);
  EventTabSelChanged changed(this);
  changed.uNewSel = static_cast<UINT>(index);
  changed.uOldSel = static_cast<UINT>(old);
  FireEvent(changed);
  return TRUE;
}

BOOL STabCtrl::SetCurSel(const std::wstring& title) {
  for (int i = 0; i < GetItemCount(); ++i)
    if (GetItem(i)->GetTitle() == title) return SetCurSel(i);
  return FALSE;
}

int STabCtrl::InsertItem(const std::wstring& xml) {
  pugi::xml_document doc;
  std::string text = WToUtf8(xml);
  if (!doc.load_buffer(text.data(), text.size())) return -1;
  auto* page = new STabPage;
  InsertChild(page);
  page->InitFromXml(doc.document_element());
  PlacePage(page);
  if (curSel_ < 0) curSel_ = 0;
  ShowOnly(curSel_);
  return GetItemCount() - 1;
}

BOOL STabCtrl::RemoveItem(int index) {
  STabPage* page = GetItem(index);
  if (!page) return FALSE;
  DestroyChild(page);
  if (curSel_ >= GetItemCount()) curSel_ = GetItemCount() - 1;
  else if (index < curSel_) --curSel_;
  ShowOnly(curSel_);
  return TRUE;
}

CRect STabCtrl::GetItemRect(int index) const {
  CRect rc = GetClientRect();
  int scale = GetScale();
  int w = tabWidth_.toPixelSize(scale);
  int h = tabHeight_.toPixelSize(scale);
  int gap = interSize_.toPixelSize(scale);
  if (Vertical()) {
    int top = rc.top + index * (h + gap);
    return CRect(rc.left, top, rc.left + w, top + h);
  }
  int left = rc.left + index * (w + gap);
  return CRect(left, rc.top, left + w, rc.top + h);
}

int STabCtrl::HitTest(CPoint pt) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rc = GetItemRect(i);
    if (!rc.IsRectEmpty() && rc.PtInRect(pt)) return i;
  }
  return -1;
}

void STabCtrl::OnDrawContent(IRenderTarget* rt) {
  ISkinObj* skin = NamedSkin(tabSkin_);
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rc = GetItemRect(i);
    if (rc.IsRectEmpty()) continue;
    int state = i == curSel_ ? 2 : i == hover_ ? 1 : 0;
    if (skin) skin->DrawByIndex(rt, rc, std::min(state, skin->GetStates() - 1));
    else rt->FillSolidRect(rc, state == 2 ? kTabSelColor : state == 1 ? kTabHoverColor : kTabColor);
    CRect trc = rc;
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (textX_ >= 0) trc.left += textX_;
    else format |= DT_CENTER;
    if (textY_ >= 0) trc.top += textY_;
    else format |= DT_VCENTER;
    rt->DrawText(GetItem(i)->GetTitle(), &trc, format);
  }
}

void STabCtrl::OnLButtonDown(UINT, CPoint pt) {
  int index = HitTest(pt);
  if (index < 0) return;
  SetFocus();
  SetCurSel(index);
}

void STabCtrl::SetHover(int index) {
  if (index == hover_) return;
  if (hover_ >= 0) {
    EventTabItemLeave leave(this);
    leave.iLeave = hover_;
    FireEvent(leave);
  }
  hover_ = index;
  if (hover_ >= 0) {
    EventTabItemHover hover(this);
    hover.iHover = hover_;
    FireEvent(hover);
  }
  Invalidate();
}

void STabCtrl::OnMouseMove(UINT, CPoint pt) { SetHover(HitTest(pt)); }

void STabCtrl::OnMouseLeave() {
  SWindow::OnMouseLeave();
  SetHover(-1);
}

void STabCtrl::OnKeyDown(UINT vk, UINT, UINT) {
  if (vk == VK_LEFT || vk == VK_UP) SetCurSel(curSel_ - 1);
  else if (vk == VK_RIGHT || vk == VK_DOWN) SetCurSel(curSel_ + 1);
  else SetMsgHandled(FALSE);
}

void RegisterTabControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<STabCtrl>();
  mgr->TplRegisterFactory<STabPage>();
}

}  // namespace SOUI
