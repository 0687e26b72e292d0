#include "uikit/controls/tabctrlex/STabCtrlEx.h"

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/scroll/SScrollView.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "uikit/controls/tabctrlex/tab_sections.h"

namespace SOUI {

namespace {

constexpr char kPagesElement[] = "pages";
// Spelt so in the layouts.
constexpr char kScrollViewStyleElement[] = "socrollviewStyle";

bool ParseTabSize(const std::wstring& value, int* width, int* height) {
  const std::vector<std::wstring> parts = SplitW(value, L',');
  return parts.size() == 2 && ParseKitInt(TrimW(parts[0]), width) && ParseKitInt(TrimW(parts[1]), height);
}

}  // namespace

STabCtrlEx::STabCtrlEx() {
  SetAttribute(L"focusable", L"1", TRUE);
  GetEventSet()->addEvent<EventTabSelChanging>();
  GetEventSet()->addEvent<EventTabSelChanged>();
  GetEventSet()->addEvent<EventTabItemHover>();
  GetEventSet()->addEvent<EventTabItemLeave>();
}

HRESULT STabCtrlEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  // Attributes that move the strip's edge, and with it the pages.
  bool geometry = true;
  if (n == L"tabsize") {
    int w, h;
    if (!ParseTabSize(value, &w, &h)) return E_INVALIDARG;
    tabWidth_ = w;
    tabHeight_ = h;
  } else if (n == L"tabwidth") {
    tabWidth_ = KitIntOr(value, tabWidth_);
  } else if (n == L"tabheight") {
    tabHeight_ = KitIntOr(value, tabHeight_);
  } else if (n == L"tabskin") {
    tabSkin_ = value;
  } else {
    geometry = false;
    if (n == L"cursel") curSel_ = KitIntOr(value, curSel_);
    else if (n == L"tabpos") tabPos_ = KitIntOr(value, tabPos_);
    else if (n == L"tabintersize") tabGap_ = KitIntOr(value, tabGap_);
    else if (n == L"autoitemhead") autoItemHead_ = ParseKitBool(value);
    else if (n == L"iconskin") iconSkin_ = value;
    else if (n == L"tabinterskin") gapSkin_ = value;
    else if (n == L"frameskin") frameSkin_ = value;
    else if (n == L"icon-x") iconOffset_.x = KitIntOr(value, iconOffset_.x);
    else if (n == L"icon-y") iconOffset_.y = KitIntOr(value, iconOffset_.y);
    else if (n == L"text-x") textOffset_.x = KitIntOr(value, textOffset_.x);
    else if (n == L"text-y") textOffset_.y = KitIntOr(value, textOffset_.y);
    else if (n == L"textdir") {
      if (value == L"hori" || value == L"horizontal") verticalText_ = false;
      else if (value == L"vert" || value == L"vertical") verticalText_ = true;
      else return E_FAIL;
    } else return SWindow::SetAttribute(name, value, loading);
  }
  if (!loading) {
    if (geometry) RequestRelayout();
    Invalidate();
  }
  return geometry ? S_OK : S_FALSE;
}

void STabCtrlEx::OnInitFinished(pugi::xml_node node) {
  EnsureScrollView(node.child(kScrollViewStyleElement));
  for (pugi::xml_node page : node.child(kPagesElement).children()) {
    if (page.type() == pugi::node_element) InsertItem(page, -1, TRUE);
  }
  if (curSel_ < 0 || curSel_ >= GetItemCount()) curSel_ = pages_.empty() ? -1 : 0;
}

void STabCtrlEx::EnsureScrollView(pugi::xml_node style) {
  if (scrollView_) return;
  scrollView_ = new SScrollView;
  InsertChild(scrollView_);
  // Stacked pages are what the section arithmetic stands on, style or none.
  scrollView_->SetAttribute(L"layout", L"vbox", TRUE);
  scrollView_->SetAttribute(L"viewSize", L"-2,-1", TRUE);
  pugi::xml_document empty;
  scrollView_->InitFromXml(style ? style : empty.append_child(kScrollViewStyleElement));
  scrollView_->SetAttribute(L"pos", L"0,0,-0,-0", TRUE);
  scrollView_->subscribeEvent(EventScrollViewOriginChanged::EventID,
                              [this](EventArgs* e) { return OnScrollViewOriginChanged(e); });
}

STabPageEx* STabCtrlEx::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

int STabCtrlEx::GetPageIndex(const std::wstring& text, BOOL byTitle) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    const STabPageEx* page = pages_[static_cast<size_t>(i)];
    if ((byTitle ? page->GetTitle() : page->GetName()) == text) return i;
  }
  return -1;
}

STabPageEx* STabCtrlEx::GetPage(const std::wstring& text, BOOL byTitle) const {
  return GetItem(GetPageIndex(text, byTitle));
}

BOOL STabCtrlEx::SetItemTitle(int index, const std::wstring& title) {
  STabPageEx* page = GetItem(index);
  if (!page) return FALSE;
  page->SetTitle(title);
  Invalidate();
  return TRUE;
}

BOOL STabCtrlEx::SetCurSel(int index, BOOL scroll) {
  // A negative index is refused like one past the end: there is no such page.
  if (index < 0 || index >= GetItemCount()) return FALSE;
  if (index == curSel_) {
    if (!autoItemHead_) return FALSE;
    InvalidateTab(index);
    if (scroll) ScrollToPage(index);
    return TRUE;
  }
  EventTabSelChanging changing(this);
  changing.uOldSel = static_cast<UINT>(curSel_);
  changing.uNewSel = static_cast<UINT>(index);
  FireEvent(changing);
  if (changing.bCancel) return FALSE;
  const int old = curSel_;
  InvalidateTab(old);
  curSel_ = index;
  InvalidateTab(index);
  if (scroll) ScrollToPage(index);
  EventTabSelChanged changed(this);
  changed.uNewSel = static_cast<UINT>(index);
  changed.uOldSel = static_cast<UINT>(old);
  FireEvent(changed);
  return TRUE;
}

BOOL STabCtrlEx::SetCurSel(const std::wstring& text, BOOL byTitle) {
  const int index = GetPageIndex(text, byTitle);
  return index < 0 ? FALSE : SetCurSel(index, TRUE);
}

void STabCtrlEx::ScrollToPage(int index) {
  SEventSet* events = scrollView_->GetEventSet();
  events->setMutedState(true);
  scrollView_->SetViewOrigin(CPoint(0, SectionTop(SectionHeights(), index)));
  events->setMutedState(false);
}

bool STabCtrlEx::OnScrollViewOriginChanged(EventArgs* evt) {
  const int y = static_cast<EventScrollViewOriginChanged*>(evt)->ptNewOrigin.y;
  const int index = SectionAt(SectionHeights(), y);
  if (index >= 0) SetCurSel(index, FALSE);
  return true;
}

std::vector<int> STabCtrlEx::SectionHeights() const {
  std::vector<int> heights;
  heights.reserve(pages_.size());
  for (const STabPageEx* page : pages_) heights.push_back(page->GetSectionHeight());
  return heights;
}

int STabCtrlEx::InsertItem(pugi::xml_node element, int index, BOOL loading) {
  if (!EqualNoCase(Utf8ToW(element.name()), STabPageEx::GetClassName())) return -1;
  EnsureScrollView(pugi::xml_node());
  const int count = GetItemCount();
  if (index < 0 || index > count) index = count;
  // A control made in code, never loaded from a layout, has a current index but no page yet.
  if (!loading && curSel_ >= count) curSel_ = -1;
  auto* page = new STabPageEx;
  scrollView_->InsertChild(page);
  // The view stacks its children in their order: the pages after the new one go below it.
  for (size_t i = static_cast<size_t>(index); i < pages_.size(); ++i) pages_[i]->BringWindowToTop();
  pages_.insert(pages_.begin() + index, page);
  page->InitFromXml(element);
  page->SetVisible(TRUE);
  AfterPageInsert(page);
  if (loading) return index;
  RelayoutPagesQuietly();
  if (curSel_ >= index) ++curSel_;
  Invalidate();
  if (curSel_ < 0) SetCurSel(index, TRUE);
  return index;
}

int STabCtrlEx::InsertItem(const std::wstring& xml, int index) {
  pugi::xml_document doc;
  const std::string text = WToUtf8(xml);
  if (!doc.load_buffer(text.data(), text.size())) return -1;
  return InsertItem(doc.document_element(), index, FALSE);
}

BOOL STabCtrlEx::RemoveItem(int index, int select) {
  STabPageEx* page = GetItem(index);
  if (!page) return FALSE;
  BeforePageRemove(page);
  pages_.erase(pages_.begin() + index);
  scrollView_->DestroyChild(page);
  if (hover_ >= GetItemCount()) hover_ = -1;
  RelayoutPagesQuietly();
  if (index == curSel_) {
    curSel_ = -1;
    if (!pages_.empty()) SetCurSel(std::clamp(select, 0, GetItemCount() - 1), TRUE);
  } else if (index < curSel_) {
    --curSel_;
  }
  Invalidate();
  return TRUE;
}

void STabCtrlEx::RemoveAllItems() {
  for (int i = GetItemCount() - 1; i >= 0; --i) RemoveItem(i, 0);
  curSel_ = -1;
  Invalidate();
}

void STabCtrlEx::RelayoutPagesQuietly() {
  SEventSet* events = scrollView_->GetEventSet();
  events->setMutedState(true);
  RequestRelayout();
  UpdateLayout();
  events->setMutedState(false);
}

void STabCtrlEx::OnChildrenLaidOut() {
  if (!scrollView_) return;
  const CRect area = GetChildrenLayoutRect();
  std::vector<int> heights;
  for (STabPageEx* page : pages_) {
    page->SetSectionHeight(page->GetDesiredSize(area.Width(), area.Height()).cy);
    heights.push_back(page->GetSectionHeight());
  }
  if (!StretchLastSection(heights, area.Height())) return;
  STabPageEx* last = pages_.back();
  last->SetAttribute(L"height", std::to_wstring(heights.back()), TRUE);
  last->SetSectionHeight(heights.back());
  scrollView_->RequestRelayout();
  scrollView_->UpdateLayout();
}

void STabCtrlEx::OnDestroy() {
  pages_.clear();
  hover_ = -1;
  SWindow::OnDestroy();
}

// ---- geometry ----

int STabCtrlEx::GetTabWidth() const {
  if (tabWidth_ >= 0) return tabWidth_ * GetScale() / 100;
  ISkinObj* skin = NamedSkin(tabSkin_);
  return skin ? skin->GetSkinSize().cx : kFallbackTabWidth * GetScale() / 100;
}

int STabCtrlEx::GetTabHeight() const {
  if (tabHeight_ >= 0) return tabHeight_ * GetScale() / 100;
  ISkinObj* skin = NamedSkin(tabSkin_);
  return skin ? skin->GetSkinSize().cy : kFallbackTabHeight * GetScale() / 100;
}

CRect STabCtrlEx::GetTitleRect() const {
  CRect rc = GetClientRect();
  rc.right = std::min<LONG>(rc.right, rc.left + GetTabWidth());
  return rc;
}

CRect STabCtrlEx::GetChildrenLayoutRect() const {
  CRect rc = GetClientRect();
  rc.left = std::min<LONG>(rc.right, rc.left + GetTabWidth());
  return rc;
}

CRect STabCtrlEx::GetItemRect(int index) const {
  if (index < 0 || index >= GetItemCount()) return CRect();
  const CRect strip = GetTitleRect();
  const int height = GetTabHeight();
  CRect rc(strip.left, strip.top, strip.left + GetTabWidth(), strip.top + height);
  rc.OffsetRect(0, index * (height + tabGap_) + tabPos_);
  return rc.IntersectWith(strip);
}

int STabCtrlEx::HitTest(CPoint pt) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    if (GetItemRect(i).PtInRect(pt)) return i;
  }
  return -1;
}

bool STabCtrlEx::OnUpdateToolTip(CPoint pt, ToolTipInfo& info) {
  const int index = HitTest(pt);
  if (index < 0 || GetItem(index)->GetToolTipText().empty()) return false;
  info.swnd = this;
  info.cookie = static_cast<DWORD>(index);
  info.rcTarget = GetItemRect(index);
  info.text = GetItem(index)->GetToolTipText();
  return true;
}

void STabCtrlEx::OnSetScale(int scale) {
  SWindow::OnSetScale(scale);
  RequestRelayout();
}

// ---- pointer and keys ----

void STabCtrlEx::OnLButtonDown(UINT flags, CPoint pt) {
  SWindow::OnLButtonDown(flags, pt);
  const int index = HitTest(pt);
  if (index >= 0) SetCurSel(index, TRUE);
}

void STabCtrlEx::OnMouseMove(UINT, CPoint pt) { TrackHover(HitTest(pt)); }

void STabCtrlEx::OnMouseLeave() {
  SWindow::OnMouseLeave();
  TrackHover(-1);
}

void STabCtrlEx::TrackHover(int index) {
  if (index == hover_) return;
  const int old = hover_;
  hover_ = index;
  if (old >= 0) {
    if (old != curSel_) InvalidateTab(old);
    EventTabItemLeave leave(this);
    leave.iLeave = old;
    FireEvent(leave);
  }
  if (index >= 0) {
    if (index != curSel_) InvalidateTab(index);
    EventTabItemHover hover(this);
    hover.iHover = index;
    FireEvent(hover);
  }
}

void STabCtrlEx::InvalidateTab(int index) {
  if (!GetItemRect(index).IsRectEmpty()) Invalidate();
}

void STabCtrlEx::OnKeyDown(UINT vk, UINT, UINT) {
  switch (vk) {
    case VK_LEFT:
    case VK_UP:
      if (!SetCurSel(curSel_ - 1, TRUE)) SetCurSel(GetItemCount() - 1, TRUE);
      break;
    case VK_RIGHT:
    case VK_DOWN:
      if (!SetCurSel(curSel_ + 1, TRUE)) SetCurSel(0, TRUE);
      break;
    case VK_HOME: SetCurSel(0, TRUE); break;
    case VK_END: SetCurSel(GetItemCount() - 1, TRUE); break;
    default: SetMsgHandled(FALSE);
  }
}

void RegisterTabCtrlEx(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<STabCtrlEx>();
  mgr->TplRegisterFactory<STabPageEx>();
}

}  // namespace SOUI
