#include "platform/kit/controls/basic/SButton.h"

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/skin/ISkinObj.h"

namespace SOUI {

COLORREF DefaultButtonFace(int stateIndex) {
  static const COLORREF kFaces[] = {RGBA(0xE1, 0xE1, 0xE1, 0xFF), RGBA(0xE5, 0xF1, 0xFB, 0xFF),
                                    RGBA(0xCC, 0xE4, 0xF7, 0xFF), RGBA(0xF4, 0xF4, 0xF4, 0xFF)};
  return kFaces[stateIndex & 3];
}

SButton::SButton() { SetAttribute(L"focusable", L"1", TRUE); }

HRESULT SButton::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const HRESULT result = SWindow::SetAttribute(name, value, loading);
  if (EqualNoCase(name, L"align")) align_ = GetStyle().align;
  return result;
}

void SButton::OnDrawBackground(IRenderTarget* rt) {
  if (GetSkin() || GetStyle().crBkgnd != CR_INVALID) {
    SWindow::OnDrawBackground(rt);
    return;
  }
  CRect rc = GetWindowRect();
  rt->FillSolidRect(rc, DefaultButtonFace(StateToIndex(GetState())));
  rt->DrawRectangle(rc, IsFocused() ? RGBA(0x00, 0x78, 0xD7, 0xFF) : kDefaultFrameColor);
}

void SButton::OnKeyDown(UINT vk, UINT, UINT) {
  if (vk != VK_SPACE && vk != VK_RETURN) {
    SetMsgHandled(FALSE);
    return;
  }
  FireCommand();
}

void SButton::OnLButtonUp(UINT flags, CPoint pt) {
  bool pushed = (GetState() & WndState_PushDown) != 0;
  ModifyState(0, WndState_PushDown, TRUE);
  // A button fires even without a name or id: its handler may hold it by pointer.
  if (pushed && GetWindowRect().PtInRect(pt)) FireCommand();
  (void)flags;
}

void SImageButton::OnDrawBackground(IRenderTarget* rt) {
  // A checked image button is a chosen tool: it keeps the pressed look.
  ISkinObj* skin = GetSkin();
  if (IsChecked() && skin && !IsDisabled(TRUE)) {
    skin->DrawByState(rt, GetWindowRect(), GetState() | WndState_PushDown);
    return;
  }
  SWindow::OnDrawBackground(rt);
}

SLink::SLink() { SetAttribute(L"cursor", L"hand", TRUE); }

void SLink::OnDrawContent(IRenderTarget* rt) {
  if (!(GetState() & WndState_Hover)) {
    SWindow::OnDrawContent(rt);
    return;
  }
  IFont* font = GetFont();
  FontDesc desc = font->Desc();
  desc.underline = true;
  CAutoRefPtr<IFont> underlined = AdoptRef(new IFont(desc, font->Scale()));
  IFont* previous = rt->SelectFont(underlined);
  SWindow::OnDrawContent(rt);
  rt->SelectFont(previous);
}

void SLink::OnLButtonUp(UINT flags, CPoint pt) {
  bool pushed = (GetState() & WndState_PushDown) != 0;
  ModifyState(0, WndState_PushDown, TRUE);
  if (pushed && GetWindowRect().PtInRect(pt)) FireCommand();
  (void)flags;
}

void RegisterButtonControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SButton>();
  mgr->TplRegisterFactory<SImageButton>();
  mgr->TplRegisterFactory<SLink>();
}

}  // namespace SOUI
