#include "platform/kit/controls/list/SListBox.h"

#include <QFontMetrics>

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/skin/SNamedValue.h"
#include "platform/kit/skin/SSkinPool.h"

namespace SOUI {
namespace {

bool SetColour(const std::wstring& value, COLORREF* out) { return ParseKitColor(value, out); }

}  // namespace

SListBox::SListBox() {
  SetAttribute(L"focusable", L"1", TRUE);
  GetEventSet()->addEvent<EventLBSelChanged>();
  thumb_ = new SScrollThumb([this](int pos) { ScrollTo(pos); });
  InsertChild(thumb_);
  thumb_->SetVisible(FALSE);
}

void SListBox::UpdateThumb() { thumb_->Update(GetClientRect(), GetCount() * GetItemHeight(), GetClientRect().Height(), scrollPos_); }

HRESULT SListBox::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  bool ok = true;
  if (n == L"itemheight") ok = itemHeight_.parseString(value);
  else if (n == L"itemskin") itemSkin_ = value;
  else if (n == L"iconskin") iconSkin_ = value;
  else if (n == L"icon-x") iconX_ = KitIntOr(value, 0);
  else if (n == L"icon-y") iconY_ = KitIntOr(value, -1);
  else if (n == L"text-x") textX_ = KitIntOr(value, -1);
  else if (n == L"text-y") textY_ = KitIntOr(value, -1);
  else if (n == L"hottrack") hotTrack_ = ParseKitBool(value);
  else if (n == L"coloritembkgnd") ok = SetColour(value, &crItemBkgnd_);
  else if (n == L"coloritembkgnd2") ok = SetColour(value, &crItemBkgnd2_);
  else if (n == L"coloritemhotbkgnd") ok = SetColour(value, &crItemHotBkgnd_);
  else if (n == L"coloritemselbkgnd") ok = SetColour(value, &crItemSelBkgnd_);
  else if (n == L"colorseltext") ok = SetColour(value, &crSelText_);
  else if (n == L"cursel") curSel_ = KitIntOr(value, -1);
  else return SWindow::SetAttribute(name, value, loading);
  if (!ok) return E_INVALIDARG;
  if (!loading) Invalidate();
  return S_FALSE;
}

void SListBox::OnInitFinished(pugi::xml_node node) {
  for (pugi::xml_node item : node.child("items").children("item")) {
    std::wstring text = SNamedString::Instance().Resolve(Utf8ToW(item.attribute("text").value()));
    AddString(text, item.attribute("icon").as_int(-1), static_cast<LPARAM>(item.attribute("data").as_llong(0)));
  }
  if (curSel_ >= GetCount()) curSel_ = -1;
}

BOOL SListBox::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) return FALSE;
  curSel_ = index;
  if (index >= 0) EnsureVisible(index);
  Invalidate();
  return TRUE;
}

int SListBox::InsertString(int index, const std::wstring& text, int icon, LPARAM data) {
  if (index < 0 || index > GetCount()) index = GetCount();
  items_.insert(items_.begin() + index, Item{text, icon, data});
  if (curSel_ >= index) ++curSel_;
  UpdateThumb();
  RequestRelayout();
  Invalidate();
  return index;
}

BOOL SListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return FALSE;
  items_.erase(items_.begin() + index);
  if (curSel_ == index) curSel_ = -1;
  else if (curSel_ > index) --curSel_;
  if (hover_ >= GetCount()) hover_ = -1;
  ScrollTo(scrollPos_);
  UpdateThumb();
  RequestRelayout();
  Invalidate();
  return TRUE;
}

void SListBox::DeleteAll() {
  items_.clear();
  curSel_ = hover_ = -1;
  scrollPos_ = 0;
  UpdateThumb();
  RequestRelayout();
  Invalidate();
}

std::wstring SListBox::GetText(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)].text : std::wstring();
}

LPARAM SListBox::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)].data : 0;
}

BOOL SListBox::SetItemData(int index, LPARAM data) {
  if (index < 0 || index >= GetCount()) return FALSE;
  items_[static_cast<size_t>(index)].data = data;
  return TRUE;
}

int SListBox::GetIcon(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)].icon : -1;
}

int SListBox::GetItemHeight() const { return std::max(1, itemHeight_.toPixelSize(GetScale())); }

void SListBox::SetItemHeight(int height) {
  itemHeight_ = SLayoutSize(static_cast<float>(height), SLayoutSize::px);
  RequestRelayout();
  Invalidate();
}

int SListBox::PageRows() const { return std::max(1, GetClientRect().Height() / GetItemHeight()); }

int SListBox::MaxScroll() const { return std::max(0, GetCount() * GetItemHeight() - GetClientRect().Height()); }

void SListBox::ScrollTo(int pos) {
  pos = std::clamp(pos, 0, MaxScroll());
  if (pos == scrollPos_) return;
  scrollPos_ = pos;
  UpdateThumb();
  Invalidate();
}

int SListBox::GetTopIndex() const { return scrollPos_ / GetItemHeight(); }

void SListBox::SetTopIndex(int index) { ScrollTo(index * GetItemHeight()); }

void SListBox::EnsureVisible(int index) {
  if (index < 0 || index >= GetCount()) return;
  int h = GetItemHeight();
  int top = index * h;
  int view = GetClientRect().Height();
  if (view <= 0) return;  // not laid out yet
  if (top < scrollPos_) ScrollTo(top);
  else if (top + h > scrollPos_ + view) ScrollTo(top + h - view);
}

CRect SListBox::GetItemRect(int index) const {
  CRect rc = GetClientRect();
  int h = GetItemHeight();
  int top = rc.top + index * h - scrollPos_;
  return CRect(rc.left, top, rc.right, top + h);
}

int SListBox::HitTest(CPoint pt) const {
  CRect rc = GetClientRect();
  if (!rc.PtInRect(pt)) return -1;
  int index = (pt.y - rc.top + scrollPos_) / GetItemHeight();
  return index < GetCount() ? index : -1;
}

CSize SListBox::GetDesiredSize(int widthLimit, int heightLimit) {
  CSize base = SWindow::GetDesiredSize(widthLimit, heightLimit);
  QFontMetrics fm(GetFont()->Font());
  int width = 0;
  for (const Item& item : items_) width = std::max(width, fm.horizontalAdvance(QString::fromStdWString(item.text)));
  if (ISkinObj* icons = NamedSkin(iconSkin_))
    width += icons->GetSkinSize().cx + std::max(0, iconX_);
  if (textX_ > 0) width += textX_;
  // The items lie inside the margin (the frame of a drop-down list): a list as tall as its items
  // alone would scroll its last one out of sight.
  const CRect margin = GetStyle().GetMargin(GetScale());
  return CSize(std::max<LONG>(base.cx, width + margin.left + margin.right),
               GetCount() * GetItemHeight() + margin.top + margin.bottom);
}

void SListBox::OnDrawContent(IRenderTarget* rt) {
  CRect rc = GetClientRect();
  rt->PushClipRect(rc);
  int h = GetItemHeight();
  int first = scrollPos_ / h;
  int last = std::min(GetCount() - 1, (scrollPos_ + rc.Height()) / h);
  for (int i = first; i <= last; ++i) DrawItem(rt, GetItemRect(i), i);
  rt->PopClip();
}

int SListBox::DrawItemBackground(IRenderTarget* rt, const CRect& rc, int index) {
  const int state = index == curSel_ ? kItemSelected : hotTrack_ && index == hover_ ? kItemHover : kItemNormal;
  COLORREF bk = crItemBkgnd_;
  if (index % 2 == 1 && crItemBkgnd2_ != CR_INVALID) bk = crItemBkgnd2_;
  ISkinObj* skin = NamedSkin(itemSkin_);
  if (!skin) {
    if (state == kItemSelected) bk = crItemSelBkgnd_;
    else if (state == kItemHover && crItemHotBkgnd_ != CR_INVALID) bk = crItemHotBkgnd_;
  }
  if (bk != CR_INVALID) rt->FillSolidRect(rc, bk);
  if (skin) skin->DrawByIndex(rt, rc, std::min(state, skin->GetStates() - 1));
  return state;
}

void SListBox::DrawItem(IRenderTarget* rt, const CRect& rc, int index) {
  const Item& item = items_[static_cast<size_t>(index)];
  const int state = DrawItemBackground(rt, rc, index);
  int textLeft = rc.left;
  ISkinObj* icons = NamedSkin(iconSkin_);
  if (icons && item.icon >= 0) {
    CSize size = icons->GetSkinSize();
    int y = iconY_ >= 0 ? rc.top + iconY_ : rc.top + std::max<LONG>(0, (rc.Height() - size.cy) / 2);
    CRect irc(rc.left + iconX_, y, rc.left + iconX_ + size.cx, y + size.cy);
    icons->DrawByIndex(rt, irc, item.icon);
    textLeft = irc.right;
  }
  CRect trc(textX_ >= 0 ? rc.left + textX_ : textLeft, rc.top, rc.right, rc.bottom);
  if (textY_ >= 0) trc.top += textY_;
  COLORREF previous = rt->GetTextColor();
  if (state != kItemNormal) rt->SetTextColor(crSelText_);
  UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | (textY_ >= 0 ? DT_TOP : DT_VCENTER);
  rt->DrawText(item.text, &trc, format);
  rt->SetTextColor(previous);
}

void SListBox::NotifySelChange(int index) {
  if (index == curSel_ || index < -1 || index >= GetCount()) return;
  EventLBSelChanged evt(this);
  evt.nOldSel = curSel_;
  evt.nNewSel = index;
  SetCurSel(index);
  FireEvent(evt);
}

void SListBox::OnLButtonDown(UINT flags, CPoint pt) {
  SWindow::OnLButtonDown(flags, pt);
  SetFocus();
  int index = HitTest(pt);
  if (index >= 0 && !hotTrack_) NotifySelChange(index);
}

void SListBox::OnLButtonUp(UINT flags, CPoint pt) {
  int index = HitTest(pt);
  if (hotTrack_ && index >= 0) {
    hover_ = index;
    NotifySelChange(index);
  }
  SWindow::OnLButtonUp(flags, pt);
}

void SListBox::OnMouseMove(UINT, CPoint pt) {
  int index = HitTest(pt);
  if (index == hover_) return;
  hover_ = index;
  if (hotTrack_) Invalidate();
}

void SListBox::OnSize(UINT, CSize) {
  int pos = scrollPos_;
  scrollPos_ = -1;
  ScrollTo(pos);
  UpdateThumb();
}

void SListBox::OnMouseLeave() {
  SWindow::OnMouseLeave();
  hover_ = -1;
  Invalidate();
}

BOOL SListBox::OnMouseWheel(UINT, short delta, CPoint) {
  ScrollTo(scrollPos_ - delta / 120 * 3 * GetItemHeight());
  return TRUE;
}

void SListBox::OnKeyDown(UINT vk, UINT, UINT) {
  int count = GetCount();
  if (count == 0) {
    SetMsgHandled(FALSE);
    return;
  }
  int sel = curSel_;
  switch (vk) {
    case VK_UP: sel = std::max(0, sel - 1); break;
    case VK_DOWN: sel = std::min(count - 1, sel + 1); break;
    case VK_PRIOR: sel = std::max(0, sel - PageRows()); break;
    case VK_NEXT: sel = std::min(count - 1, sel + PageRows()); break;
    case VK_HOME: sel = 0; break;
    case VK_END: sel = count - 1; break;
    default: SetMsgHandled(FALSE); return;
  }
  NotifySelChange(sel);
  EnsureVisible(sel);
}

void RegisterListBoxControls(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SListBox>(); }

}  // namespace SOUI
