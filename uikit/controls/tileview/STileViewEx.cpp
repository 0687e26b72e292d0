#include "uikit/controls/tileview/STileViewEx.h"

#include <cwchar>
#include <memory>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/win32/core/debug.h"
#include "uikit/controls/tileview/STileViewItemLocatorEx.h"

namespace SOUI {

namespace {

constexpr int kUnscaled = 100;

SLayoutSize TemplateSize(pugi::xml_node tpl, const char* name) {
  SLayoutSize size(10.0f, SLayoutSize::dp);
  if (pugi::xml_attribute a = tpl.attribute(name)) size.parseString(Utf8ToW(a.value()));
  return size;
}

}  // namespace

STileViewEx::STileViewEx() { GetEventSet()->addEvent<EventTvLoseSel>(); }

HRESULT STileViewEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"horizontalcenter") {
    horizontalCenter_ = ParseKitBool(value);
    return S_FALSE;
  }
  if (n == L"marginsize") configuredMargin_.parseString(value);
  return STileView::SetAttribute(name, value, loading);
}

void STileViewEx::OnInitFinished(pugi::xml_node node) {
  STileView::OnInitFinished(node);
  if (!locator_) return;
  configuredMargin_ = locator_->MarginSize();
  pugi::xml_node tpl = node.child("template");
  locator_ = std::make_unique<STileViewItemLocatorEx>(TemplateSize(tpl, "itemHeight"), TemplateSize(tpl, "itemWidth"),
                                                      configuredMargin_);
  locator_->SetScale(GetScale());
}

int STileViewEx::CentredGap(int viewWidth, int margin, int itemWidth) {
  // Tiles and margin of no width would divide by zero: nothing to spread.
  if (viewWidth < itemWidth || itemWidth + margin <= 0) return 0;
  const int columns = (viewWidth - margin) / (itemWidth + margin);
  return (viewWidth - columns * itemWidth) / (columns + 1);
}

void STileViewEx::UpdateMarginSize(bool redraw) {
  if (!horizontalCenter_ || !locator_) return;
  const int gap = CentredGap(GetClientRect().Width(), configuredMargin_.toPixelSize(kUnscaled), locator_->GetItemWidth());
  locator_->MarginSize().fSize = static_cast<float>(gap);
  wchar_t line[64];
  std::swprintf(line, 64, L"marginSize = %d\n", gap);
  OutputDebugStringW(line);
  if (redraw) Invalidate();
}

bool STileViewEx::IsSelected(int index) const {
  auto it = selection_.find(index);
  return it != selection_.end() && it->second;
}

void STileViewEx::ShowCheck(int index, bool checked) {
  const DWORD check = WndState_Check;
  if (SItemPanel* panel = GetItemPanel(index)) panel->ModifyState(checked ? check : 0u, checked ? 0u : check, TRUE);
}

void STileViewEx::SetCurrent(int index) {
  STileView::SetSel(index, FALSE);
  // The kit checks its current item alone; the set decides here.
  for (SItemPanel* panel : panels_.Visible()) ShowCheck(panel->GetItemIndex(), IsSelected(panel->GetItemIndex()));
}

bool STileViewEx::FireChanging(int oldSel, int newSel) {
  EventTVSelChanging evt(this);
  evt.iOldSel = oldSel;
  evt.iNewSel = newSel;
  FireEvent(evt);
  return !evt.bCancel;
}

void STileViewEx::FireChanged(int oldSel, int newSel) {
  EventTVSelChanged evt(this);
  evt.iOldSel = oldSel;
  evt.iNewSel = newSel;
  FireEvent(evt);
}

void STileViewEx::SetSel(int index, BOOL notify) { SelectItem(index, true, notify); }

void STileViewEx::SelectItem(int index, bool clearOthers, BOOL notify) {
  if (!GetAdapter() || index >= GetAdapter()->getCount()) return;
  const int old = GetSel();
  const int current = index < 0 ? -1 : index;
  if (notify && !FireChanging(old, current)) return;
  if (clearOthers) {
    // The chosen item stays in the set, so it does not count as lost.
    for (int selected : GetSelectedItems())
      if (selected != index) ClearSel(selected, false);
    selection_.clear();
  }
  if (index >= 0) selection_[index] = true;
  SetCurrent(current);
  if (index >= 0) ShowCheck(index, true);
  if (notify) FireChanged(old, current);
}

void STileViewEx::ClearSel(int index, bool erase) {
  if (!GetAdapter()) return;
  if (SItemPanel* panel = GetItemPanel(index)) panel->ClearFocus();
  ShowCheck(index, false);
  if (erase) selection_.erase(index);
  else selection_[index] = false;
  EventTvLoseSel evt(this);
  evt.index = index;
  FireEvent(evt);
}

void STileViewEx::ClearAllSel() {
  for (int selected : GetSelectedItems()) ClearSel(selected, false);
  selection_.clear();
}

void STileViewEx::SelectAll() {
  if (!GetAdapter()) return;
  const int count = GetAdapter()->getCount();
  for (int index = 0; index < count; ++index) {
    const int old = GetSel();
    if (!FireChanging(old, index)) continue;
    selection_[index] = true;
    SetCurrent(index);
    FireChanged(old, index);
  }
}

std::vector<int> STileViewEx::GetSelectedItems() const {
  std::vector<int> items;
  if (!GetAdapter()) return items;
  for (const auto& [index, selected] : selection_)
    if (selected) items.push_back(index);
  return items;
}

void STileViewEx::StoreItemFocus() {
  for (int index : GetSelectedItems())
    if (SItemPanel* panel = GetItemPanel(index)) panel->StoreFocus();
}

void STileViewEx::RestoreItemFocus() {
  // One control holds the keyboard focus: the current item's tile goes last so that it keeps it.
  for (int index : GetSelectedItems())
    if (index != GetSel())
      if (SItemPanel* panel = GetItemPanel(index)) panel->RestoreFocus();
  if (SItemPanel* panel = IsSelected(GetSel()) ? GetItemPanel(GetSel()) : nullptr) panel->RestoreFocus();
}

void STileViewEx::OnSetFocus() {
  STileView::OnSetFocus();
  // A control inside a tile that took the focus straight from elsewhere keeps it.
  if (GetSel() >= 0 && IsFocused()) RestoreItemFocus();
}

void STileViewEx::OnKillFocus() {
  STileView::OnKillFocus();
  if (GetSel() >= 0) StoreItemFocus();
}

void STileViewEx::OnItemClick(int index) {
  if (!IsSelected(index) || !ctrlHeld_) {
    SelectItem(index, !ctrlHeld_, TRUE);
    return;
  }
  ClearSel(index, true);
  const std::vector<int> left = GetSelectedItems();
  SetCurrent(left.empty() ? -1 : left.front());
}

void STileViewEx::UpdateVisibleItems() {
  STileView::UpdateVisibleItems();
  for (SItemPanel* panel : panels_.Visible()) {
    const int index = panel->GetItemIndex();
    const bool selected = IsSelected(index);
    if (!selected) selection_.erase(index);
    ShowCheck(index, selected);
  }
}

void STileViewEx::OnSize(UINT type, CSize size) {
  UpdateMarginSize(false);
  STileView::OnSize(type, size);
}

void STileViewEx::OnSetScale(int scale) {
  STileView::OnSetScale(scale);
  // The centred gap depends on the tiles' width at the new scale.
  UpdateMarginSize(false);
  SetScrollPos(GetScrollPos());
}

void STileViewEx::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  if (!GetAdapter()) {
    SetMsgHandled(FALSE);
    return;
  }
  if (vk == VK_CONTROL) ctrlHeld_ = true;
  STileView::OnKeyDown(vk, repeat, flags);
}

void STileViewEx::OnKeyUp(UINT vk, UINT, UINT) {
  if (!GetAdapter()) {
    SetMsgHandled(FALSE);
    return;
  }
  if (vk == VK_CONTROL) ctrlHeld_ = false;
}

void RegisterTileViewEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<STileViewEx>(); }

}  // namespace SOUI
