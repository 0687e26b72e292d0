#include "uikit/controls/combobox/SComboBoxEx.h"

#include <utility>

#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/combo/combo_list.h"
#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/skin/ISkinObj.h"
#include "uikit/controls/combobox/SDropDownWndEx_ComboBox.h"
#include "uikit/controls/combobox/drop_geometry.h"

namespace SOUI {
namespace {

constexpr char kListStyle[] = "listStyle";

HRESULT ParseSize(const std::wstring& value, SLayoutSize* out) {
  SLayoutSize size;
  if (!size.parseString(value)) return E_INVALIDARG;
  *out = size;
  return S_FALSE;
}

}  // namespace

SComboBoxEx::SComboBoxEx() {
  dropHeight_ = SLayoutSize(-1.0f, SLayoutSize::px);
  GetEventSet()->addEvent<EventCBSelChanging>();
  GetEventSet()->addEvent<EventLBSelChanged>();
}

SComboBoxEx::~SComboBoxEx() {
  // An open drop-down gives the list back first (the base's destructor deletes it).
  if (SDropDownWnd* d = GetDropDownWnd()) d->GetRoot()->RemoveChild(list_);
  delete list_;
}

HRESULT SComboBoxEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  HRESULT hr = S_FALSE;
  if (n == L"dropdwonwrapcontent") fitContent_ = ParseKitBool(value);
  else if (n == L"canwheel") canWheel_ = ParseKitBool(value);
  else if (n == L"custooltip") ownTooltip_ = ParseKitBool(value);
  else if (n == L"dropdwonoffsetx") hr = ParseSize(value, &dropOffsetX_);
  else if (n == L"dropdwonoffsety") hr = ParseSize(value, &dropOffsetY_);
  else if (n == L"dropdwonminwidth") hr = ParseSize(value, &dropMinWidth_);
  else if (n == L"x-offset") hr = ParseSize(value, &textOffsetX_);
  else if (n == L"y-offset") hr = ParseSize(value, &textOffsetY_);
  else if (n == L"spacing") hr = ParseSize(value, &textSpacing_);
  else return SComboBase::SetAttribute(name, value, loading);
  if (!loading && SUCCEEDED(hr)) Invalidate();
  return hr;
}

BOOL SComboBoxEx::CreateListBox(pugi::xml_node node) {
  pugi::xml_node style = node.child(kListStyle);
  std::wstring cls = Utf8ToW(style.attribute("wndclass").value());
  if (cls.empty()) cls = SListBoxEx::GetClassName();
  SObjectFactoryMgr* factories = SObjectFactoryMgr::Current();
  // A class that is no listboxEx leaves the combo without a list.
  list_ = factories ? factories->CreateObjectAs<SListBoxEx>(cls, Window) : nullptr;
  if (!list_) return FALSE;
  InitComboList(list_, this, node, style);
  return TRUE;
}

BOOL SComboBoxEx::SetCurSel(int index) {
  if (!list_ || !list_->SetCurSel(index)) return FALSE;
  OnSelChanged();
  return TRUE;
}

void SComboBoxEx::ResetContent() {
  if (!list_) return;
  list_->SetCurSel(-1);
  list_->DeleteAll();
  Invalidate();
}

SDropDownWnd* SComboBoxEx::CreateDropDownWnd() {
  if (ownTooltip_) return new SDropDownWndEx_ComboBox(this);
  return SComboBase::CreateDropDownWnd();
}

int SComboBoxEx::GetListBoxHeight() {
  if (!list_) return dropHeight_.toPixelSize(GetScale());
  const CRect margin = list_->GetStyle().GetMargin(list_->GetScale());
  return DropListHeight(dropHeight_.toPixelSize(GetScale()), list_->GetItemHeight(), list_->GetCount(), margin.top,
                        margin.bottom);
}

bool SComboBoxEx::CalcPopupRect(int height, CRect& rc) {
  const bool downward = SComboBase::CalcPopupRect(height, rc);
  if (!list_) return downward;
  const int scale = GetScale();
  const CRect margin = list_->GetStyle().GetMargin(list_->GetScale());
  DropDownFit fit;
  fit.fitContent = fitContent_;
  if (fitContent_) fit.listWidth = list_->GetDesiredSize(-1, -1).cx;
  fit.minWidth = dropMinWidth_.toPixelSize(scale);
  fit.marginLeft = margin.left;
  fit.marginRight = margin.right;
  fit.offsetX = dropOffsetX_.toPixelSize(scale);
  fit.offsetY = dropOffsetY_.toPixelSize(scale);
  rc = FitDropDownRect(rc, downward, fit);
  return downward;
}

BOOL SComboBoxEx::OnDropDownEvent(EventArgs* evt) {
  if (evt->idFrom != IDC_DROPDOWN_LIST || !IsDropdown()) return SComboBase::OnDropDownEvent(evt);
  if (evt->GetEventID() == EventCmd::EventID) {
    // Taken first: closing would raise it while the drop-down still shows.
    auto choice = std::exchange(pendingChoice_, std::nullopt);
    // A click on the item already chosen changes nothing, but the person chose it again.
    const int current = GetCurSel();
    if (!choice && current >= 0 && list_ && list_->GetHoverItem() == current) choice = {current, current};
    CloseUp();
    pendingChoice_ = choice;
    NotifyPendingChoice();
  } else if (evt->GetEventID() == EventLBSelChanged::EventID) {
    const auto* changed = static_cast<EventLBSelChanged*>(evt);
    // An item chosen with the pointer is heard of once the click has closed the drop-down: a
    // handler may run a modal window, which the open drop-down, holding pointer and keyboard, would
    // leave unusable. Moving through the list with the keys is heard of at once.
    pendingChoice_ = {changed->nOldSel, changed->nNewSel};
    if (!list_ || list_->GetHoverItem() != changed->nNewSel) NotifyPendingChoice();
  }
  return TRUE;
}

void SComboBoxEx::OnDestroyDropDown(SDropDownWnd* dropDown) {
  SComboBase::OnDestroyDropDown(dropDown);
  // A drop-down closed otherwise than by the click (a press outside it after choosing): the choice
  // is not lost.
  NotifyPendingChoice();
}

void SComboBoxEx::NotifyPendingChoice() {
  if (!pendingChoice_) return;
  const auto [oldSel, newSel] = *std::exchange(pendingChoice_, std::nullopt);
  if (oldSel != newSel) OnSelChanged();
  EventCBSelChanging changing(this);
  changing.nOldSel = oldSel;
  changing.nNewSel = newSel;
  FireEvent(changing);
}

ISkinObj* SComboBoxEx::ListIconSkin() const {
  return list_ ? list_->NamedSkin(list_->GetIconSkinName()) : nullptr;
}

void SComboBoxEx::GetTextRect(RECT* rc) const {
  SComboBase::GetTextRect(rc);
  const int scale = GetScale();
  ISkinObj* icons = ListIconSkin();
  rc->left += textOffsetX_.toPixelSize(scale) + (icons ? icons->GetSkinSize().cx : 0);
  rc->top += textOffsetY_.toPixelSize(scale);
  rc->right -= textSpacing_.toPixelSize(scale);
}

void SComboBoxEx::OnDrawContent(IRenderTarget* rt) {
  SComboBase::OnDrawContent(rt);
  const int sel = GetCurSel();
  ISkinObj* icons = ListIconSkin();
  if (sel < 0 || GetEditPart() || !icons || list_->GetIcon(sel) == -1) return;
  const CRect client = GetClientRect();
  const CSize size = icons->GetSkinSize();
  const int top = client.top + (client.Height() - size.cy) / 2;
  icons->DrawByIndex(rt, CRect(client.left, top, client.left + size.cx, top + size.cy), list_->GetIcon(sel));
}

BOOL SComboBoxEx::OnMouseWheel(UINT flags, short delta, CPoint pt) {
  if (canWheel_) return SComboBase::OnMouseWheel(flags, delta, pt);
  return TRUE;
}

BOOL SComboBoxEx::ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The list is no child of the combo while closed: it hears of a language change from here.
  if (msg == UM_SETLANGUAGE && list_) list_->SSendMessage(msg, wParam, lParam);
  return SComboBase::ProcessSwndMessage(msg, wParam, lParam, result);
}

void SComboBoxEx::OnDestroy() {
  SComboBase::OnDestroy();
  if (list_) list_->SSendMessage(WM_DESTROY);
}

void RegisterComboBoxEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SComboBoxEx>(); }

}  // namespace SOUI
