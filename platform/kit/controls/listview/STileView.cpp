#include "platform/kit/controls/listview/STileView.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

#include "platform/kit/controls/listview/layout_rect.h"
#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {
STileView::STileView() : observer_([this] { onDataSetChanged(); }, [this] { onDataSetChanged(); }) {
  SetAttribute(L"focusable", L"1", TRUE);
  GetEventSet()->addEvent<EventTVSelChanging>();
  GetEventSet()->addEvent<EventTVSelChanged>();
  focusWatch_ = QObject::connect(qApp, &QApplication::focusChanged, GetWidget(),
                                 [this](QWidget* from, QWidget* to) { OnFocusMoved(from, to); });
}

STileView::~STileView() {
  // The windows destroyed after this part of the view still move the focus.
  QObject::disconnect(focusWatch_);
  if (adapter_) adapter_->unregisterDataSetObserver(&observer_);
}

HRESULT STileView::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"marginsize") {
    if (!marginSize_.parseString(value)) return E_INVALIDARG;
    if (locator_) locator_->MarginSize() = marginSize_;
  } else if (n == L"wanttab") wantTab_ = ParseKitBool(value);
  else if (n == L"coloritemselbkgnd") {
    if (!ParseKitColor(value, &crItemSelBkgnd_)) return E_INVALIDARG;
  } else return SWindow::SetAttribute(name, value, loading);
  if (!loading) UpdateVisibleItems();
  return S_OK;
}

void STileView::OnInitFinished(pugi::xml_node node) {
  pugi::xml_node tpl = node.child("template");
  if (!tpl) return;  // without a template there is nothing to show
  template_.append_copy(tpl);
  SLayoutSize w(10.0f, SLayoutSize::dp), h(10.0f, SLayoutSize::dp);
  if (pugi::xml_attribute a = tpl.attribute("itemWidth")) w.parseString(Utf8ToW(a.value()));
  if (pugi::xml_attribute a = tpl.attribute("itemHeight")) h.parseString(Utf8ToW(a.value()));
  locator_ = std::make_unique<STileViewItemLocator>(h, w, marginSize_);
  locator_->SetScale(GetScale());
  thumb_ = new SScrollThumb([this](int pos) { SetScrollPos(pos); });
  InsertPart(thumb_);
}

int STileView::ItemCount() const { return adapter_ ? adapter_->getCount() : 0; }

BOOL STileView::SetAdapter(ILvAdapter* adapter) {
  if (!locator_) return FALSE;
  if (adapter_) adapter_->unregisterDataSetObserver(&observer_);
  panels_.DestroyAll(this);
  adapter_ = adapter;
  sel_ = -1;
  scrollPos_ = 0;
  if (adapter_) {
    adapter_->InitByTemplate(template_.first_child());
    adapter_->registerDataSetObserver(&observer_);
  }
  onDataSetChanged();
  return TRUE;
}

void STileView::onDataSetChanged() {
  if (sel_ >= ItemCount()) sel_ = -1;
  SetScrollPos(scrollPos_);
}

void STileView::SetScrollPos(int pos) {
  if (!locator_) return;
  locator_->SetTileViewWidth(GetClientRect().Width());
  int view = GetClientRect().Height();
  scrollPos_ = std::clamp(pos, 0, std::max(0, locator_->GetTotalHeight(ItemCount()) - view));
  UpdateVisibleItems();
}

void STileView::UpdateVisibleItems() {
  if (!locator_ || !adapter_) return;
  CRect rc = GetClientRect();
  locator_->SetTileViewWidth(rc.Width());
  int count = ItemCount();
  int first = locator_->Position2Item(scrollPos_);
  int last = std::min(count - 1, locator_->Position2Item(scrollPos_ + rc.Height() - 1) + locator_->GetCountInRow() - 1);
  panels_.BeginPass(first, last);
  for (int index = first; index <= last; ++index) {
    DWORD state = index == sel_ ? static_cast<DWORD>(WndState_Check) : 0u;
    SItemPanel* panel = panels_.Bind(index, state, adapter_, template_.first_child(), this);
    CRect item = locator_->GetItemRect(index);
    item.OffsetRect(0, -scrollPos_);
    SetLayoutRect(panel, item);
  }
  panels_.EndPass();
  RequestRelayout();
  UpdateLayout();
  thumb_->Update(rc, locator_->GetTotalHeight(count), rc.Height(), scrollPos_);
}

SItemPanel* STileView::GetItemPanel(int index) const { return panels_.Find(index); }

void STileView::SetSel(int index, BOOL notify) {
  if (!adapter_ || index < -1 || index >= ItemCount() || index == sel_) return;
  ChangeSelection<EventTVSelChanging, EventTVSelChanged>(this, panels_, &sel_, index, notify);
}

void STileView::EnsureVisible(int index) {
  if (!locator_ || index < 0 || index >= ItemCount()) return;
  CRect item = locator_->GetItemRect(index);
  int view = GetClientRect().Height();
  if (item.top < scrollPos_) SetScrollPos(item.top);
  else if (item.bottom > scrollPos_ + view) SetScrollPos(item.bottom - view);
}

void STileView::OnItemPressed(SItemPanel* panel) {
  // A control of the tile that took the focus with this press, or held it before, keeps it.
  if (!panel->HasFocusInside()) SetFocus();
  OnItemClick(panel->GetItemIndex());
}

BOOL STileView::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The focus of the view's own widget alone is not the view's focus (see OnFocusMoved).
  if (msg == WM_SETFOCUS || msg == WM_KILLFOCUS) return TRUE;
  return SWindow::ProcessSwndMessage(msg, wParam, lParam, result);
}

bool STileView::Holds(const QWidget* widget) const {
  return widget && (widget == GetWidget() || GetWidget()->isAncestorOf(widget));
}

void STileView::OnFocusMoved(QWidget* from, QWidget* to) {
  const bool had = Holds(from);
  const bool has = Holds(to);
  if (has && !had) OnSetFocus();
  else if (had && !has) OnKillFocus();
}

void STileView::OnItemClick(int index) { SetSel(index, TRUE); }

COLORREF STileView::GetItemBkColor(const SItemPanel* panel) const {
  return (panel->GetState() & WndState_Check) ? crItemSelBkgnd_ : CR_INVALID;
}

void STileView::OnSize(UINT, CSize) { SetScrollPos(scrollPos_); }

void STileView::OnSetScale(int scale) {
  SWindow::OnSetScale(scale);
  // A window learns its screen's scale after its layout was read: the cells follow it then.
  if (!locator_) return;
  locator_->SetScale(GetScale());
  SetScrollPos(scrollPos_);
}

BOOL STileView::OnMouseWheel(UINT, short delta, CPoint) {
  if (locator_) SetScrollPos(scrollPos_ - delta / 120 * locator_->GetRowHeight());
  return TRUE;
}

void STileView::OnLButtonDown(UINT flags, CPoint pt) {
  // A press between the tiles keeps the focus on a control inside a tile, which the view's focus
  // may have just given back to it.
  QWidget* focus = QApplication::focusWidget();
  if (focus != GetWidget() && Holds(focus)) ModifyState(WndState_PushDown, 0, TRUE);
  else SWindow::OnLButtonDown(flags, pt);
}

void STileView::OnKeyDown(UINT vk, UINT, UINT) {
  int count = ItemCount();
  if (count == 0 || !locator_) {
    SetMsgHandled(FALSE);
    return;
  }
  int perRow = locator_->GetCountInRow();
  int index = sel_;
  switch (vk) {
    case VK_LEFT: index = std::max(0, index - 1); break;
    case VK_RIGHT: index = std::min(count - 1, index + 1); break;
    case VK_UP: index = index - perRow >= 0 ? index - perRow : index; break;
    case VK_DOWN: index = index < 0 ? 0 : std::min(count - 1, index + perRow); break;
    case VK_HOME: index = 0; break;
    case VK_END: index = count - 1; break;
    default: SetMsgHandled(FALSE); return;
  }
  SetSel(index, TRUE);
  EnsureVisible(sel_);
}

void STileView::OnDestroy() {
  if (adapter_) adapter_->unregisterDataSetObserver(&observer_);
  adapter_ = nullptr;
  SWindow::OnDestroy();
}

void RegisterTileViewControls(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<STileView>(); }

}  // namespace SOUI
