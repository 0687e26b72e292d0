#include "platform/kit/controls/basic/SCheckBox.h"

#include <algorithm>

#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

SCheckBox::SCheckBox() { SetAttribute(L"focusable", L"1", TRUE); }

CSize SCheckBox::BoxSize() const {
  if (ISkinObj* skin = GetSkin()) return skin->GetSkinSize();
  int side = kDefaultBoxSize * GetScale() / 100;
  return CSize(side, side);
}

CRect SCheckBox::GetBoxRect() const {
  CRect rc = GetChildrenLayoutRect();
  CSize box = BoxSize();
  int top = rc.top + (rc.Height() - box.cy) / 2;
  return CRect(rc.left, top, rc.left + box.cx, top + box.cy);
}

void SCheckBox::GetTextRect(RECT* rc) const {
  CRect r = GetChildrenLayoutRect();
  r.left = std::min<LONG>(r.right, GetBoxRect().right + kBoxTextGap);
  *rc = r;
}

CSize SCheckBox::GetContentSize(int widthLimit) {
  CSize text = SWindow::GetContentSize(widthLimit);
  CSize box = BoxSize();
  if (GetWindowText().empty()) return box;
  return CSize(box.cx + kBoxTextGap + text.cx, std::max(box.cy, text.cy));
}

void SCheckBox::OnDrawBackground(IRenderTarget* rt) {
  if (GetStyle().crBkgnd != CR_INVALID) rt->FillSolidRect(GetWindowRect(), GetStyle().crBkgnd);
  CRect box = GetBoxRect();
  ISkinObj* skin = GetSkin();
  if (!skin) {
    DrawDefaultBox(rt, box);
    return;
  }
  int states = skin->GetStates();
  int index = 0;
  if (states >= 8) index = StateToIndex(GetState()) + (IsChecked() ? 4 : 0);
  // Four states: unchecked, unchecked under the mouse, checked, checked under the mouse.
  else if (states >= 4) index = (IsChecked() ? 2 : 0) + ((GetState() & WndState_Hover) ? 1 : 0);
  else if (states >= 2) index = IsChecked() ? 1 : 0;
  skin->DrawByIndex(rt, box, index);
}

void SCheckBox::DrawDefaultBox(IRenderTarget* rt, const CRect& box) {
  COLORREF frame = IsDisabled(TRUE) ? kDefaultDisabledColor : kDefaultMarkColor;
  rt->FillSolidRect(box, RGBA(0xFF, 0xFF, 0xFF, 0xFF));
  rt->DrawRectangle(box, frame);
  if (IsChecked()) {
    CRect mark = box;
    mark.DeflateRect(3, 3);
    rt->FillSolidRect(mark, frame);
  }
}

void SCheckBox::Toggle() {
  SetCheck(!IsChecked());
  FireCommand();
}

void SCheckBox::OnLButtonUp(UINT, CPoint pt) {
  bool pushed = (GetState() & WndState_PushDown) != 0;
  ModifyState(0, WndState_PushDown, TRUE);
  if (pushed && GetWindowRect().PtInRect(pt)) Toggle();
}

void SCheckBox::OnKeyDown(UINT vk, UINT, UINT) {
  if (vk != VK_SPACE) {
    SetMsgHandled(FALSE);
    return;
  }
  Toggle();
}

void SRadioBox::Select() {
  if (SWindow* parent = GetParent()) {
    for (int i = 0; i < parent->GetChildrenCount(); ++i) {
      SWindow* sibling = parent->GetChild(i);
      if (sibling != this && sibling->IsClass(SRadioBox::GetClassName())) sibling->SetCheck(false);
    }
  }
  SetCheck(true);
}

void SRadioBox::Toggle() {
  Select();
  FireCommand();
}

void SRadioBox::OnKeyDown(UINT vk, UINT repeat, UINT flags) {
  int step = (vk == VK_UP || vk == VK_LEFT) ? -1 : (vk == VK_DOWN || vk == VK_RIGHT) ? 1 : 0;
  SWindow* parent = GetParent();
  if (step == 0 || !parent) {
    SCheckBox::OnKeyDown(vk, repeat, flags);
    return;
  }
  int me = 0;
  while (me < parent->GetChildrenCount() && parent->GetChild(me) != this) ++me;
  for (int i = me + step; i >= 0 && i < parent->GetChildrenCount(); i += step) {
    SWindow* w = parent->GetChild(i);
    if (!w->IsClass(SRadioBox::GetClassName()) || !w->IsVisible() || w->IsDisabled()) continue;
    auto* next = static_cast<SRadioBox*>(w);
    next->SetFocus();
    next->Toggle();
    return;
  }
}

void SRadioBox::DrawDefaultBox(IRenderTarget* rt, const CRect& box) {
  QPainter* p = rt->Painter();
  p->save();
  p->setRenderHint(QPainter::Antialiasing);
  QColor mark = ToQColor(IsDisabled(TRUE) ? kDefaultDisabledColor : kDefaultMarkColor);
  p->setPen(mark);
  p->setBrush(Qt::white);
  p->drawEllipse(QRectF(box.left + 0.5, box.top + 0.5, box.Width() - 1, box.Height() - 1));
  if (IsChecked()) {
    p->setPen(Qt::NoPen);
    p->setBrush(mark);
    p->drawEllipse(QRectF(box.left + 3, box.top + 3, box.Width() - 6, box.Height() - 6));
  }
  p->restore();
}

void RegisterCheckControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SCheckBox>();
  mgr->TplRegisterFactory<SRadioBox>();
}

}  // namespace SOUI
