#include "platform/kit/controls/combo/SComboBase.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "platform/kit/controls/basic/SButton.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/combo/drop_arrow.h"
#include "platform/kit/controls/edit/SEdit.h"
#include "platform/kit/controls/list/SListBox.h"
#include "platform/kit/window/qt_key_map.h"

namespace SOUI {

SComboBase::SComboBase() {
  SetAttribute(L"focusable", L"1", TRUE);
  GetEventSet()->addEvent<EventCBSelChange>();
}

// A derived combo has taken its list out of an open drop-down already.
SComboBase::~SComboBase() { delete dropDown_; }

HRESULT SComboBase::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"dropdown") dropListOnly_ = ParseKitBool(value);
  else if (n == L"dropheight") {
    if (!dropHeight_.parseString(value)) return E_INVALIDARG;
  } else if (n == L"cursel") initialSel_ = KitIntOr(value, -1);
  else if (n == L"btnskin") btnSkin_ = value;
  else if (n == L"autofitdropbtn") autoFitDropBtn_ = ParseKitBool(value);
  else if (n == L"animatetime") animateTime_ = KitIntOr(value, 0);
  else return SWindow::SetAttribute(name, value, loading);
  if (!loading) Invalidate();
  return S_FALSE;
}

void SComboBase::OnInitFinished(pugi::xml_node node) {
  if (!dropListOnly_) {
    edit_ = new SEdit;
    InsertChild(edit_);
    edit_->SetID(IDC_CB_EDIT);
    edit_->GetEventSet()->setMutedState(true);
    CRect rc;
    GetTextRect(&rc);
    edit_->Move(rc);
  }
  CreateListBox(node);
  if (initialSel_ != -1) SetCurSel(initialSel_);
}

CRect SComboBase::GetDropButtonRect() const {
  CRect rc = GetClientRect();
  rc.right -= GetStyle().GetPadding(GetScale()).right;
  ISkinObj* skin = NamedSkin(btnSkin_);
  int width = autoFitDropBtn_ ? rc.Height() : kDropButtonWidth * GetScale() / 100;
  if (skin && !autoFitDropBtn_) width = skin->GetSkinSize().cx;
  CSize size = skin ? skin->GetSkinSize() : CSize(width, rc.Height());
  if (autoFitDropBtn_ || !skin) size = CSize(width, rc.Height());
  int top = rc.top + (rc.Height() - size.cy) / 2;
  return CRect(rc.right - size.cx, top, rc.right, top + size.cy);
}

void SComboBase::GetTextRect(RECT* rc) const {
  CRect r = GetChildrenLayoutRect();
  r.right = std::max<LONG>(r.left, GetDropButtonRect().left);
  *rc = r;
}

std::wstring SComboBase::GetComboText() const {
  if (edit_) return edit_->GetWindowText();
  return GetLBText(GetCurSel());
}

void SComboBase::OnDrawContent(IRenderTarget* rt) {
  const bool disabled = IsDisabled(TRUE);
  if (!GetSkin() && GetStyle().crBkgnd == CR_INVALID) {
    rt->FillSolidRect(GetWindowRect(), disabled ? kDisabledFace : RGBA(0xFF, 0xFF, 0xFF, 0xFF));
    rt->DrawRectangle(GetWindowRect(), kDefaultFrameColor);
  }
  if (!edit_) {
    CRect rc;
    GetTextRect(&rc);
    rt->DrawText(GetLBText(GetCurSel()), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  CRect btn = GetDropButtonRect();
  int state = disabled ? 3 : IsDropdown() ? 2 : (GetState() & WndState_Hover) ? 1 : 0;
  if (ISkinObj* skin = NamedSkin(btnSkin_)) {
    skin->DrawByIndex(rt, btn, std::min(state, skin->GetStates() - 1));
    return;
  }
  const DropArrowState arrow[] = {DropArrowState::kNormal, DropArrowState::kHover, DropArrowState::kDropped,
                                  DropArrowState::kDisabled};
  DrawDropArrow(rt->Painter(), btn, GetScale(), arrow[state]);
}

int SComboBase::GetListBoxHeight() {
  SWindow* list = GetListWnd();
  int wanted = list ? list->GetDesiredSize(GetWindowRect().Width(), -1).cy : 0;
  int limit = dropHeight_.toPixelSize(GetScale());
  return limit > 0 ? std::min(wanted, limit) : wanted;
}

bool SComboBase::CalcPopupRect(int height, CRect& rc) {
  CRect wnd = GetWindowRect();
  QPoint topLeft = GetWidget()->mapToGlobal(QPoint(0, 0));
  rc = CRect(topLeft.x(), topLeft.y() + wnd.Height(), topLeft.x() + wnd.Width(), topLeft.y() + wnd.Height() + height);
  QScreen* screen = GetWidget()->screen();
  if (screen && rc.bottom > screen->geometry().bottom() && topLeft.y() - height >= screen->geometry().top()) {
    rc.OffsetRect(0, -(wnd.Height() + height));
    return false;
  }
  return true;
}

void SComboBase::DropDown() {
  if (dropDown_ || !GetListWnd()) return;
  CRect rc;
  bool downward = CalcPopupRect(std::max(1, GetListBoxHeight()), rc);
  dropDown_ = CreateDropDownWnd();
  if (!dropDown_->Create(rc)) {
    delete dropDown_;
    dropDown_ = nullptr;
    return;
  }
  OnCreateDropDown(dropDown_);
  if (animateTime_ > 0) dropDown_->SlideOpen(animateTime_, downward);
  else dropDown_->ShowWindow(SW_SHOW);
  Invalidate();
}

void SComboBase::CloseUp() {
  if (dropDown_) dropDown_->EndDropDown(IDCANCEL);
}

void SComboBase::OnDropDownClosing(SDropDownWnd* dropDown, UINT) {
  if (dropDown != dropDown_) return;
  dropDown_ = nullptr;
  OnDestroyDropDown(dropDown);
  dropDown->ShowWindow(SW_HIDE);
  // The popup may be closing from inside its own handlers: it goes once the loop runs again.
  QTimer::singleShot(0, QCoreApplication::instance(), [dropDown] { delete dropDown; });
  Invalidate();
}

void SComboBase::OnCreateDropDown(SDropDownWnd* dropDown) {
  SWindow* list = GetListWnd();
  dropDown->GetRoot()->InsertChild(list);
  list->SetAttribute(L"pos", L"0,0,-0,-0", TRUE);
  list->SetVisible(TRUE);
  dropDown->UpdateLayout();
  list->SetFocus();
  if (auto* lb = dynamic_cast<SListBox*>(list)) lb->EnsureVisible(GetCurSel());
}

void SComboBase::OnDestroyDropDown(SDropDownWnd* dropDown) {
  SWindow* list = GetListWnd();
  if (!list) return;
  dropDown->GetRoot()->RemoveChild(list);
  list->SetVisible(FALSE);
  list->SetContainer(GetContainer());
}

BOOL SComboBase::OnDropDownEvent(EventArgs* evt) {
  if (evt->idFrom != IDC_DROPDOWN_LIST) return FALSE;
  if (evt->GetEventID() == EventCmd::EventID) {
    CloseUp();
    return TRUE;
  }
  if (evt->GetEventID() == EventLBSelChanged::EventID) {
    OnSelChanged();
    return TRUE;
  }
  return FALSE;
}

void SComboBase::OnSelChanged() {
  if (edit_ && !updatingEdit_) {
    updatingEdit_ = true;
    edit_->SetWindowText(GetLBText(GetCurSel()));
    updatingEdit_ = false;
  }
  Invalidate();
  EventCBSelChange evt(this);
  evt.nCurSel = GetCurSel();
  FireEvent(evt);
}

void SComboBase::OnLButtonDown(UINT, CPoint pt) {
  SetFocus();
  if (!dropListOnly_ && !GetDropButtonRect().PtInRect(pt)) return;
  if (IsDropdown()) CloseUp();
  else DropDown();
}

void SComboBase::OnKeyDown(UINT vk, UINT, UINT) {
  UINT mods = KeyModifierFlags(QGuiApplication::keyboardModifiers());
  if (vk == VK_F1 + 3 || (vk == VK_DOWN && (mods & kModAlt))) {
    DropDown();
    return;
  }
  int sel = GetCurSel();
  if (vk == VK_UP && sel > 0) {
    SetCurSel(sel - 1);
  } else if (vk == VK_DOWN && sel + 1 < GetCount()) {
    SetCurSel(sel + 1);
  } else if (vk != VK_UP && vk != VK_DOWN) {
    SetMsgHandled(FALSE);
  }
}

BOOL SComboBase::OnMouseWheel(UINT, short delta, CPoint) {
  int sel = GetCurSel() + (delta > 0 ? -1 : 1);
  if (sel >= 0 && sel < GetCount()) SetCurSel(sel);
  return TRUE;
}

void SComboBase::OnSize(UINT, CSize) {
  if (edit_) {
    CRect rc;
    GetTextRect(&rc);
    edit_->Move(rc);
  }
}

void SComboBase::OnSetScale(int scale) {
  SWindow::OnSetScale(scale);
  // The list is no child of the combo while closed: measured for the drop-down at another scale,
  // its box would cut the rows it then draws at this one.
  if (SWindow* list = GetListWnd()) list->SSendMessage(UM_SETSCALE, static_cast<WPARAM>(scale));
}

void SComboBase::OnDestroy() {
  CloseUp();
  SWindow::OnDestroy();
}

}  // namespace SOUI
