#include "uikit/controls/header2/SHeaderCtrlEx.h"

#include <algorithm>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "uikit/controls/header2/header_weights.h"

namespace SOUI {

namespace {

constexpr int kDefaultItemWidth = 50;

int DrawState(ISkinObj* skin, int state) { return std::min(state, skin->GetStates() - 1); }

}  // namespace

HRESULT SHeaderCtrlEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"matchparent") {
    matchParent_ = KitIntOr(value, 0);
    return S_FALSE;
  }
  if (n == L"dividerskin") dividerSkin_ = value;
  else if (n == L"dividerright") dividerRight_ = ParseKitBool(value);
  else return SHeaderCtrl::SetAttribute(name, value, loading);
  if (!loading) Invalidate();
  return S_FALSE;
}

void SHeaderCtrlEx::OnInitFinished(pugi::xml_node node) {
  SHeaderCtrl::OnInitFinished(node);
  if (!IsMatchParent()) return;
  for (pugi::xml_node item : node.child("items").children("item"))
    weights_.push_back(KitIntOr(Utf8ToW(item.attribute("width").value()), kDefaultItemWidth));
  // Proportional widths belong to the header: a dragged border would be undone at the next resize.
  SetAttribute(L"fixWidth", L"1", TRUE);
}

void SHeaderCtrlEx::OnSize(UINT type, CSize size) {
  SHeaderCtrl::OnSize(type, size);
  if (IsMatchParent()) ApplyMatchParent();
}

void SHeaderCtrlEx::ApplyMatchParent() {
  std::vector<int> widths(static_cast<size_t>(GetItemCount()));
  for (int i = 0; i < GetItemCount(); ++i) widths[static_cast<size_t>(i)] = GetItemWidth(i);
  const std::vector<int> shared = MatchParentWidths(weights_, widths, GetClientRect().Width());
  for (int i = 0; i < GetItemCount(); ++i) SetItemWidth(i, shared[static_cast<size_t>(i)]);
  // The list under the header places its columns by these widths; it is told once all are set,
  // as it may lay the header out again meanwhile.
  for (int i = 0; i < static_cast<int>(shared.size()); ++i) {
    if (shared[static_cast<size_t>(i)] == widths[static_cast<size_t>(i)]) continue;
    EventHeaderItemChanged evt(this);
    evt.iItem = i;
    evt.nWidth = shared[static_cast<size_t>(i)];
    FireEvent(evt);
  }
}

void SHeaderCtrlEx::DrawItem(IRenderTarget* rt, CRect rc, int index, int state) {
  ISkinObj* divider = NamedSkin(dividerSkin_);
  if (divider && index > 0) {
    divider->DrawByIndex(rt, CRect(rc.left, rc.top, rc.left + 1, rc.bottom), DrawState(divider, state));
    rc.left += 1;
  }
  if (divider && dividerRight_ && index == GetItemCount() - 1) {
    divider->DrawByIndex(rt, CRect(rc.right - 1, rc.top, rc.right, rc.bottom), DrawState(divider, state));
    rc.right -= 1;
  }
  SHeaderCtrl::DrawItem(rt, rc, index, state);
}

void RegisterHeaderCtrlEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SHeaderCtrlEx>(); }

}  // namespace SOUI
