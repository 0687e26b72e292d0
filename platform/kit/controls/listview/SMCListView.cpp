#include "platform/kit/controls/listview/SMCListView.h"

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/listview/SListViewItemLocatorFlex.h"
#include "platform/kit/controls/listview/layout_rect.h"
#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

namespace {

// Passes enough for the rows on screen to be measured; the bound keeps an adapter whose rows
// change their height at every measure from holding the list in a loop.
constexpr int kMeasurePasses = 16;

}  // namespace

SMCListView::SMCListView()
    : observer_([this] { OnDataSetChanged(); },
                [this] { OnDataSetInvalidated(); }) {
  SetAttribute(L"focusable", L"1", TRUE);
  GetEventSet()->addEvent<EventLVSelChanging>();
  GetEventSet()->addEvent<EventLVSelChanged>();
}

SMCListView::~SMCListView() {
  if (adapter_) adapter_->unregisterDataSetObserver(&observer_);
}

HRESULT SMCListView::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  bool ok = true;
  if (n == L"headerheight") ok = headerHeight_.parseString(value);
  else if (n == L"dividersize") ok = dividerSize_.parseString(value);
  else if (n == L"scrollspeed") scrollSpeed_ = KitIntOr(value, 100);
  else if (n == L"coloritembkgnd") ok = ParseKitColor(value, &crItemBkgnd_);
  else if (n == L"coloritemselbkgnd") ok = ParseKitColor(value, &crItemSelBkgnd_);
  else return SWindow::SetAttribute(name, value, loading);
  if (!ok) return E_INVALIDARG;
  if (!loading) {
    PlaceParts();
    UpdateVisibleItems();
  }
  return S_OK;
}

void SMCListView::OnInitFinished(pugi::xml_node node) {
  pugi::xml_node tpl = node.child("template");
  template_.append_copy(tpl ? tpl : pugi::xml_node());
  itemHeight_.parseString(Utf8ToW(tpl.attribute("itemHeight").value()));
  defHeight_.parseString(Utf8ToW(tpl.attribute("defHeight").value()));
  MakeLocator();
  for (int i = 0; i < GetChildrenCount() && !header_; ++i)
    if (GetChild(i)->IsClass(SHeaderCtrl::GetClassName())) header_ = static_cast<SHeaderCtrl*>(GetChild(i));
  if (!header_) {
    header_ = new SHeaderCtrl;
    InsertChild(header_);
  }
  area_ = new SWindow;
  InsertChild(area_);
  thumb_ = new SScrollThumb([this](int pos) { SetScrollPos(pos); });
  InsertChild(thumb_);
  hthumb_ = new SScrollThumb([this](int pos) { SetHScrollPos(pos); }, false);
  InsertChild(hthumb_);
  header_->subscribeEvent(EventHeaderClick::EventID, [this](EventArgs* e) { return OnHeaderClick(e); });
  auto columns = [this](EventArgs*) {
    OnColumnsChanged();
    return false;
  };
  header_->subscribeEvent(EventHeaderItemChanging::EventID, columns);
  header_->subscribeEvent(EventHeaderItemChanged::EventID, columns);
  header_->subscribeEvent(EventHeaderItemSwap::EventID, [this](EventArgs* e) {
    auto* swap = static_cast<EventHeaderItemSwap*>(e);
    while (static_cast<int>(columnOrder_.size()) < GetColumnCount()) columnOrder_.push_back(static_cast<int>(columnOrder_.size()));
    std::swap(columnOrder_[static_cast<size_t>(swap->iOldIndex)], columnOrder_[static_cast<size_t>(swap->iNewIndex)]);
    OnColumnsChanged();
    return false;
  });
  PlaceParts();
}

void SMCListView::MakeLocator() {
  const int divider = dividerSize_.toPixelSize(GetScale());
  if (itemHeight_.isSpecified() && itemHeight_.toPixelSize(GetScale()) > 0)
    locator_ = std::make_unique<SListViewItemLocatorFix>(itemHeight_.toPixelSize(GetScale()), divider);
  else
    locator_ = std::make_unique<SListViewItemLocatorFlex>(defHeight_.toPixelSize(GetScale()), divider);
}

void SMCListView::PlaceParts() {
  if (!header_ || !area_) return;
  // The header's left edge follows the columns; its right edge stays at the list's.
  CRect children = GetChildrenLayoutRect();
  SetLayoutRect(header_, CRect(-hscrollPos_, 0, children.Width(), GetHeaderHeight()));
  area_->SetAttribute(L"pos", L"0," + Px(GetHeaderHeight()) + L",-0,-0", TRUE);
  RequestRelayout();
}

int SMCListView::GetHeaderHeight() const { return headerHeight_.toPixelSize(GetScale()); }

CRect SMCListView::GetListRect() const {
  CRect rc = GetClientRect();
  rc.top = std::min(rc.bottom, rc.top + GetHeaderHeight());
  return rc;
}

int SMCListView::RowCount() const { return adapter_ ? adapter_->getCount() : 0; }

int SMCListView::GetTotalHeight() const { return locator_ ? locator_->GetTotalHeight(RowCount()) : 0; }

BOOL SMCListView::SetAdapter(IMcAdapter* adapter) {
  if (!locator_) return FALSE;
  if (adapter_) {
    adapter_->unregisterDataSetObserver(&observer_);
    panels_.DestroyAll(area_);
  }
  adapter_ = adapter;
  sel_ = -1;
  scrollPos_ = 0;
  if (adapter_) {
    adapter_->InitByTemplate(template_.first_child());
    adapter_->registerDataSetObserver(&observer_);
  }
  OnDataSetChanged();
  return TRUE;
}

void SMCListView::OnDataSetInvalidated() {
  panels_.ReleaseAll();
  OnDataSetChanged();
}

void SMCListView::OnDataSetChanged() {
  if (sel_ >= RowCount()) sel_ = -1;
  if (locator_) locator_->OnDataSetChanged(RowCount());
  // Clamping the position to the new content places the rows.
  SetScrollPos(scrollPos_);
}

SMCListView::ScrollBars SMCListView::GetScrollBars() const {
  CRect area = GetListRect();
  ScrollBars bars;
  // The thumbs lie over the rows; the horizontal one keeps the last row from hiding under it.
  bars.horizontal = hscrollAllowed_ && header_ && header_->GetTotalWidth() > area.Width();
  bars.vpage = std::max<int>(0, area.Height() - (bars.horizontal ? kScrollThumbWidth : 0));
  bars.vertical = vscrollAllowed_ && GetTotalHeight() > bars.vpage;
  bars.hpage = area.Width();
  return bars;
}

void SMCListView::SetScrollPos(int pos) {
  scrollPos_ = pos;
  ClampAndPlace();
}

void SMCListView::SetHScrollPos(int pos) {
  hscrollPos_ = pos;
  ClampAndPlace();
}

void SMCListView::ClampAndPlace() {
  ScrollBars bars = GetScrollBars();
  int totalW = header_ ? header_->GetTotalWidth() : 0;
  scrollPos_ = std::clamp(scrollPos_, 0, std::max(0, GetTotalHeight() - bars.vpage));
  hscrollPos_ = bars.horizontal ? std::clamp(hscrollPos_, 0, std::max(0, totalW - bars.hpage)) : 0;
  PlaceParts();
  UpdateVisibleItems();
}

void SMCListView::SetHScrollBarAllowed(bool allowed) {
  hscrollAllowed_ = allowed;
  ClampAndPlace();
}

void SMCListView::SetVScrollBarAllowed(bool allowed) {
  vscrollAllowed_ = allowed;
  ClampAndPlace();
}

void SMCListView::PlaceColumns(SItemPanel* panel) {
  if (panel->GetColumnsVersion() == columnsVersion_) return;
  panel->SetColumnsVersion(columnsVersion_);
  int x = 0;
  for (int i = 0; i < header_->GetItemCount(); ++i) {
    int w = header_->GetItemWidth(i);
    int column = AdapterColumn(i);
    std::wstring name = adapter_->GetColumnName(column);
    SWindow* cell = name.empty() ? panel->GetChild(column) : panel->FindChildByName(name);
    if (cell) cell->SetAttribute(L"pos", Px(x) + L",0,@" + Px(w) + L",-0", TRUE);
    x += w;
  }
  panel->RequestRelayout();
}

void SMCListView::UpdateVisibleItems() {
  if (!area_ || !locator_) return;
  int total = GetTotalHeight();
  bool atEnd = scrollPos_ > 0 && scrollPos_ >= total - GetScrollBars().vpage;
  PlaceVisibleRows();
  // Rows measured on the way changed the content's height: the range follows and the rows are
  // placed again (a list at its end stays there) until the rows on screen are all measured.
  for (int pass = 0; pass < kMeasurePasses && GetTotalHeight() != total; ++pass) {
    total = GetTotalHeight();
    int last = std::max(0, total - GetScrollBars().vpage);
    scrollPos_ = atEnd ? last : std::clamp(scrollPos_, 0, last);
    PlaceVisibleRows();
  }
  CRect area = GetListRect();
  ScrollBars bars = GetScrollBars();
  CRect vtrack = area, htrack = area;
  if (bars.horizontal) vtrack.bottom -= kScrollThumbWidth;
  if (bars.vertical) htrack.right -= kScrollThumbWidth;
  thumb_->Update(vtrack, bars.vertical ? GetTotalHeight() : 0, bars.vpage, scrollPos_);
  hthumb_->Update(htrack, bars.horizontal ? header_->GetTotalWidth() : 0, bars.hpage, hscrollPos_);
}

void SMCListView::PlaceVisibleRows() {
  CRect area = GetListRect();
  int count = RowCount();
  int first = locator_->Position2Item(scrollPos_);
  panels_.BeginPass(first, std::min(count - 1, locator_->Position2Item(scrollPos_ + area.Height() - 1)));
  int width = std::max<int>(area.Width(), header_->GetTotalWidth());
  for (int row = first; row < count; ++row) {
    int top = locator_->Item2Position(row) - scrollPos_;
    if (top >= area.Height()) break;
    SItemPanel* panel = panels_.Bind(row, GetRowState(row), adapter_, template_.first_child(), area_);
    PlaceColumns(panel);
    if (!locator_->IsFixHeight())
      locator_->SetItemHeight(row, adapter_->getViewDesiredSize(row, panel, CRect(0, 0, width, area.Height())).cy);
    SetLayoutRect(panel, CRect(-hscrollPos_, top, width - hscrollPos_, top + locator_->GetItemHeight(row)));
  }
  panels_.EndPass();
  RequestRelayout();
  UpdateLayout();
}

DWORD SMCListView::GetRowState(int row) const { return row == sel_ ? static_cast<DWORD>(WndState_Check) : 0u; }

SItemPanel* SMCListView::GetItemPanel(int row) const { return panels_.Find(row); }

void SMCListView::SetSel(int row, BOOL notify) {
  if (row < -1 || row >= RowCount() || row == sel_) return;
  ChangeSelection<EventLVSelChanging, EventLVSelChanged>(this, panels_, &sel_, row, notify);
}

void SMCListView::EnsureVisible(int row, bool alignTop) {
  if (row < 0 || row >= RowCount() || !locator_) return;
  int top = locator_->Item2Position(row);
  int bottom = top + locator_->GetItemHeight(row);
  int view = GetScrollBars().vpage;
  if (alignTop || top < scrollPos_) SetScrollPos(top);
  else if (bottom > scrollPos_ + view) SetScrollPos(bottom - view);
}

int SMCListView::InsertColumn(int index, const std::wstring& text, int width, LPARAM data) {
  int at = header_->InsertItem(index, text, width, ST_NULL, data);
  columnOrder_.clear();
  OnColumnsChanged();
  return at;
}

BOOL SMCListView::DeleteColumn(int index) {
  if (!header_->DeleteItem(index)) return FALSE;
  columnOrder_.clear();
  OnColumnsChanged();
  return TRUE;
}

int SMCListView::AdapterColumn(int position) const {
  return position < static_cast<int>(columnOrder_.size()) ? columnOrder_[static_cast<size_t>(position)] : position;
}

int SMCListView::GetColumnCount() const { return header_ ? header_->GetItemCount() : 0; }

void SMCListView::OnColumnsChanged() {
  ++columnsVersion_;
  // Narrower columns may leave the sideways position past the end.
  ClampAndPlace();
}

bool SMCListView::OnHeaderClick(EventArgs* evt) {
  if (!adapter_) return true;
  int col = static_cast<EventHeaderClick*>(evt)->iItem;
  int n = header_->GetItemCount();
  // The adapter sees its own column order.
  std::vector<SHDSORTFLAG> flags(static_cast<size_t>(n), ST_NULL);
  for (int i = 0; i < n; ++i) {
    SHDITEM item;
    header_->GetItem(i, &item);
    if (AdapterColumn(i) < n) flags[static_cast<size_t>(AdapterColumn(i))] = item.stFlag;
  }
  // A row whose data has a word of its own stays selected wherever the sort puts it.
  ULONG_PTR selData = sel_ >= 0 ? adapter_->getItemData(sel_) : 0;
  bool hadSel = selData != 0;
  if (!adapter_->OnSort(AdapterColumn(col), flags.data(), n)) return true;
  for (int i = 0; i < n; ++i)
    if (AdapterColumn(i) < n) header_->SetItemSort(i, flags[static_cast<size_t>(AdapterColumn(i))]);
  if (hadSel) {
    int count = RowCount();
    for (int row = 0; row < count; ++row) {
      if (adapter_->getItemData(row) == selData) {
        sel_ = row;
        break;
      }
    }
  }
  OnDataSetChanged();
  if (sel_ >= 0) EnsureVisible(sel_);
  return true;
}

void SMCListView::OnItemPressed(SItemPanel* panel) {
  SetFocus();
  SetSel(panel->GetItemIndex(), TRUE);
}

COLORREF SMCListView::GetItemBkColor(const SItemPanel* panel) const {
  return (panel->GetState() & WndState_Check) ? crItemSelBkgnd_ : crItemBkgnd_;
}

void SMCListView::OnSize(UINT, CSize) {
  // A new height or width moves the end of the content: clamping places the parts and rows.
  ClampAndPlace();
}

BOOL SMCListView::OnMouseWheel(UINT, short delta, CPoint) {
  SetScrollPos(scrollPos_ - delta * scrollSpeed_ / 120);
  return TRUE;
}

void SMCListView::OnKeyDown(UINT vk, UINT, UINT) {
  int count = RowCount();
  if (count == 0 || !locator_) {
    SetMsgHandled(FALSE);
    return;
  }
  int rowHeight = locator_->GetItemHeight(std::max(0, sel_));
  int page = std::max(1, GetListRect().Height() / (rowHeight + locator_->GetDividerSize()));
  int row = sel_;
  switch (vk) {
    case VK_UP: row = std::max(0, row - 1); break;
    case VK_DOWN: row = std::min(count - 1, row + 1); break;
    case VK_PRIOR: row = std::max(0, row - page); break;
    case VK_NEXT: row = std::min(count - 1, row + page); break;
    case VK_HOME: row = 0; break;
    case VK_END: row = count - 1; break;
    default: SetMsgHandled(FALSE); return;
  }
  SetSel(row, TRUE);
  EnsureVisible(sel_);
}

void SMCListView::OnSetScale(int scale) {
  SWindow::OnSetScale(scale);
  if (!locator_) return;  // the template has not come yet
  MakeLocator();
  locator_->OnDataSetChanged(RowCount());
  ClampAndPlace();
}

void SMCListView::OnDestroy() {
  if (adapter_) adapter_->unregisterDataSetObserver(&observer_);
  adapter_ = nullptr;
  SWindow::OnDestroy();
}

void RegisterListViewControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SMCListView>();
  mgr->TplRegisterFactory<SHeaderCtrl>();
}

}  // namespace SOUI
