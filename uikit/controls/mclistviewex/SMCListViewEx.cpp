#include "uikit/controls/mclistviewex/SMCListViewEx.h"

#include <algorithm>
#include <climits>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/render/kit_color.h"

namespace SOUI {

HRESULT SMCListViewEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  bool ok = true;
  if (n == L"dividerskin") {
    dividerSkin_ = value;
    Invalidate();
  } else if (n == L"hottrack") {
    // Accepted for the layouts; nothing depends on it.
  } else if (n == L"wanttab") {
    wantTab_ = KitIntOr(value, 0) != 0;
  } else if (n == L"canswapitem") {
    canSwapItem_ = KitIntOr(value, 1) != 0;
  } else if (n == L"colorswapline") {
    ok = ParseKitColor(value, &crSwapLine_);
  } else if (n == L"colordropbk") {
    ok = ParseKitColor(value, &crDropBk_);
  } else if (n == L"dropbkalpha") {
    dropBkAlpha_ = std::clamp(KitIntOr(value, 88), 0, 255);
  } else if (n == L"hscrollshow") {
    SetHScrollBarAllowed(ParseKitBool(value));
  } else if (n == L"vscrollshow") {
    SetVScrollBarAllowed(ParseKitBool(value));
  } else if (n == L"droplineheight") {
    dropLineHeight_ = KitIntOr(value, 1);
    Invalidate();
  } else {
    return SMCListView::SetAttribute(name, value, loading);
  }
  return ok ? S_OK : E_INVALIDARG;
}

COLORREF SMCListViewEx::GetDropFillColor() const {
  if (dropBkAlpha_ == 255) return crDropBk_;
  BYTE alpha = static_cast<BYTE>(GetAValue(crDropBk_) * dropBkAlpha_ / 256);
  return RGBA(GetRValue(crDropBk_), GetGValue(crDropBk_), GetBValue(crDropBk_), alpha);
}

DWORD SMCListViewEx::GetRowState(int row) const {
  IMcAdapterEx* adapter = GetAdapterEx();
  return adapter && adapter->IsSelected(row) ? static_cast<DWORD>(WndState_Check) : 0u;
}

void SMCListViewEx::SetSel(int row, BOOL notify) {
  IMcAdapterEx* adapter = GetAdapterEx();
  if (!adapter || row >= adapter->getCount()) return;
  row = std::max(row, -1);
  int old = GetSel();
  // The adapter hears of the new row before the handlers, so that they read the new selection.
  SetCurrentRow(row);
  adapter->SelectOnly(row);
  if (notify) {
    EventLVSelChanging changing(this);
    changing.iOldSel = old;
    changing.iNewSel = row;
    FireEvent(changing);
    if (changing.bCancel) {
      SetCurrentRow(old);
      adapter->SelectOnly(old);
      return;
    }
  }
  if (old == row) return;
  if (SItemPanel* panel = GetItemPanel(old)) panel->ClearFocus();
  Invalidate();
  if (notify) {
    EventLVSelChanged changed(this);
    changed.iOldSel = old;
    changed.iNewSel = row;
    FireEvent(changed);
  }
}

UINT SMCListViewEx::OnGetDlgCode() { return wantTab_ ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | SC_WANTSYSKEY; }

void SMCListViewEx::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  IMcAdapter* adapter = GetAdapter();
  if (!adapter) {
    SetMsgHandled(FALSE);
    return;
  }
  if (wantTab_) {
    if (SItemPanel* panel = GetItemPanel(GetSel())) {
      BOOL handled = FALSE;
      panel->SSendMessage(WM_KEYDOWN, vk, MAKELPARAM(repeat, flags), &handled);
      if (handled) return;
    }
  }
  int row = KeyTarget(vk);
  if (row < 0) {
    // Escape, Return and every other key go on to the owner.
    SetMsgHandled(FALSE);
    return;
  }
  EnsureVisibleByKey(row);
  SetSel(row, TRUE);
}

int SMCListViewEx::KeyTarget(UINT vk) {
  int count = GetAdapter()->getCount();
  int sel = GetSel();
  switch (vk) {
    case VK_DOWN: return sel < count - 1 ? sel + 1 : -1;
    case VK_UP: return sel > 0 ? sel - 1 : -1;
    case VK_PRIOR: SetScrollPos(GetScrollPos() - GetPageHeight()); return FirstVisibleRow();
    case VK_NEXT: SetScrollPos(GetScrollPos() + GetPageHeight()); return LastVisibleRow();
    case VK_HOME: SetScrollPos(0); return FirstVisibleRow();
    case VK_END: SetScrollPos(INT_MAX); return LastVisibleRow();
    default: return -1;
  }
}

int SMCListViewEx::FirstVisibleRow() const {
  const auto& panels = GetVisiblePanels();
  return panels.empty() ? -1 : panels.front()->GetItemIndex();
}

int SMCListViewEx::LastVisibleRow() const {
  const auto& panels = GetVisiblePanels();
  return panels.empty() ? -1 : panels.back()->GetItemIndex();
}

void SMCListViewEx::EnsureVisibleByKey(int row) {
  const SListViewItemLocator* locator = GetRowLocator();
  int first = FirstVisibleRow();
  int last = LastVisibleRow();
  if (!locator || first < 0) return;
  if (row <= first) {
    SetScrollPos(locator->Item2Position(row));
  } else if (row >= last) {
    if (row == GetAdapter()->getCount() - 1) SetScrollPos(INT_MAX);
    else SetScrollPos(locator->Item2Position(row + 1) - GetPageHeight());
  }
}

void SMCListViewEx::OnSetFocus() {
  SMCListView::OnSetFocus();
  if (SItemPanel* panel = GetItemPanel(GetSel())) panel->RestoreFocus();
}

void SMCListViewEx::OnKillFocus() {
  // What the pointer began ends here: the release that follows is not the list's any more.
  pointer_.pressedHere = false;
  EndBand();
  if (SItemPanel* panel = GetItemPanel(GetSel())) panel->StoreFocus();
  SMCListView::OnKillFocus();
}

void SMCListViewEx::OnDrawContent(IRenderTarget* rt) {
  SMCListView::OnDrawContent(rt);
  DrawDividers(rt);
}

void SMCListViewEx::OnInitFinished(pugi::xml_node node) {
  SMCListView::OnInitFinished(node);
  marks_ = new SPointerMarkLayer([this](IRenderTarget* rt) { DrawPointerMarks(rt); });
  InsertChild(marks_);
}

void SMCListViewEx::OnSize(UINT type, CSize size) {
  SMCListView::OnSize(type, size);
  if (marks_) marks_->Move(GetClientRect());
}

void SMCListViewEx::DrawDividers(IRenderTarget* rt) {
  const SListViewItemLocator* locator = GetRowLocator();
  ISkinObj* skin = NamedSkin(dividerSkin_);
  if (!skin || !locator || locator->GetDividerSize() <= 0 || GetVisiblePanels().empty()) return;
  rt->PushClipRect(GetListRect());
  for (SItemPanel* panel : GetVisiblePanels()) {
    CRect row = panel->GetWindowRect();
    skin->DrawByIndex(rt, CRect(row.left, row.bottom, row.right, row.bottom + locator->GetDividerSize()), 0);
  }
  rt->PopClip();
}

void RegisterMCListViewEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SMCListViewEx>(); }

}  // namespace SOUI
