#include "uikit/controls/edit/SCtrlEditEx.h"

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/render/kit_color.h"

namespace SOUI {
namespace {

// A disabled control's cue text keeps this share of its alpha.
constexpr double kDisabledCueAlpha = 0.7;

COLORREF WithAlpha(COLORREF cr, BYTE alpha) { return (cr & 0x00FFFFFF) | (static_cast<COLORREF>(alpha) << 24); }

}  // namespace

SCtrlEditEx::SCtrlEditEx() { GetEventSet()->addEvent<SEvtEditStateChanged>(); }

HRESULT SCtrlEditEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"accel") return SetAccel(value);
  if (n == L"align") {
    GetStyle().SetAttribute(name, value);
    return SEdit::SetAttribute(name, value, loading);
  }
  if (n == L"colortextdisable") {
    HRESULT hr = GetStyle().SetAttribute(name, value);
    if (!loading && SUCCEEDED(hr)) Invalidate();
    return hr;
  }
  return SEdit::SetAttribute(name, value, loading);
}

SHostWnd* SCtrlEditEx::Host() const { return dynamic_cast<SHostWnd*>(GetContainer()); }

void SCtrlEditEx::InstallFilter(bool install) {
  SHostWnd* host = Host();
  SMessageLoop* loop = host ? host->GetMsgLoop() : nullptr;
  if (!loop) return;
  if (install) loop->AddMessageFilter(this);
  else loop->RemoveMessageFilter(this);
}

void SCtrlEditEx::RegisterAccel(bool registered) {
  SHostWnd* host = Host();
  if (!host || accel_.IsEmpty()) return;
  // One registration at the most, however often editing is entered.
  host->GetAcceleratorMgr()->UnregisterAccelerator(accel_, this);
  if (registered) host->GetAcceleratorMgr()->RegisterAccelerator(accel_, this);
}

HRESULT SCtrlEditEx::SetAccel(const std::wstring& text) {
  RegisterAccel(false);
  accel_ = CAccelerator::FromText(text);
  if (editing_) RegisterAccel(true);
  return accel_.IsEmpty() && !TrimW(text).empty() ? E_INVALIDARG : S_FALSE;
}

void SCtrlEditEx::SetEditState(bool editing) {
  editing_ = editing;
  SetCheck(editing);
  InstallFilter(editing);
  SEvtEditStateChanged evt(this);
  evt.editing = editing;
  FireEvent(evt);
  RegisterAccel(editing);
}

void SCtrlEditEx::EndEditing() {
  if (IsFocused()) KillFocus();
  else SetEditState(false);
}

void SCtrlEditEx::OnSetFocus() {
  SEdit::OnSetFocus();
  SetEditState(true);
}

void SCtrlEditEx::OnKillFocus() {
  SEdit::OnKillFocus();
  SetEditState(false);
}

BOOL SCtrlEditEx::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_LBUTTONDOWN || !editing_) return FALSE;
  SNativeWnd* clicked = SNativeWnd::FromHwnd(msg->hwnd);
  SNativeWnd* host = SNativeWnd::FromHwnd(GetHostHwnd());
  if (!clicked || !host) return FALSE;
  POINT pt{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
  clicked->ClientToScreen(&pt);
  CRect rc = GetWindowRect();
  host->ClientToScreen(&rc);
  if (!rc.PtInRect(pt)) EndEditing();
  return FALSE;
}

bool SCtrlEditEx::OnAcceleratorPressed(const CAccelerator&) {
  if (!editing_) return false;
  EndEditing();
  return true;
}

void SCtrlEditEx::OnPaint(IRenderTarget* rt) {
  if (!IsDisabled()) {
    SEdit::OnPaint(rt);
    return;
  }
  const COLORREF cue = GetCueColor();
  SetCueColor(WithAlpha(cue, static_cast<BYTE>(GetAValue(cue) * kDisabledCueAlpha)));
  SEdit::OnPaint(rt);
  SetCueColor(cue);
}

void SCtrlEditEx::OnDrawBackground(IRenderTarget* rt) {
  SEdit::OnDrawBackground(rt);
  if (!editing_) return;
  rt->FillSolidRect(GetWindowRect(), kEditingFaceColor);
  rt->DrawRectangle(GetWindowRect(), kEditingFrameColor);
}

void SCtrlEditEx::OnDrawContent(IRenderTarget* rt) {
  if (editing_ || IsFocused() || IsMultiLine() || GetWindowText().empty()) {
    SEdit::OnDrawContent(rt);
    return;
  }
  CRect rc = GetChildrenLayoutRect();
  rt->DrawText(GetWindowText(), &rc, GetStyle().align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void SCtrlEditEx::OnDestroy() {
  InstallFilter(false);
  // A key pressed after the control is gone must not reach it.
  RegisterAccel(false);
  SEdit::OnDestroy();
}

void RegisterCtrlEditEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SCtrlEditEx>(); }

}  // namespace SOUI
