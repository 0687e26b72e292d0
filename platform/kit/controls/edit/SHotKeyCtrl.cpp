#include "platform/kit/controls/edit/SHotKeyCtrl.h"

#include <QGuiApplication>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/window/qt_key_map.h"

namespace SOUI {
namespace {

WORD CombBit(WORD modifiers) {
  bool s = modifiers & kHotkeyModShift, c = modifiers & kHotkeyModControl, a = modifiers & kHotkeyModAlt;
  if (s && c && a) return HKCOMB_SCA;
  if (c && a) return HKCOMB_CA;
  if (s && a) return HKCOMB_SA;
  if (s && c) return HKCOMB_SC;
  if (a) return HKCOMB_A;
  if (c) return HKCOMB_C;
  if (s) return HKCOMB_S;
  return HKCOMB_NONE;
}

bool IsModifierKey(UINT vk) { return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU; }

std::wstring KeyName(WORD vk) {
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::wstring(1, static_cast<wchar_t>(vk));
  if (vk >= VK_F1 && vk < VK_F1 + 24) return L"F" + std::to_wstring(vk - VK_F1 + 1);
  static const std::pair<UINT, const wchar_t*> kNames[] = {
      {VK_SPACE, L"Space"}, {VK_RETURN, L"Enter"}, {VK_ESCAPE, L"Esc"},   {VK_TAB, L"Tab"},      {VK_BACK, L"Backspace"},
      {VK_DELETE, L"Del"},  {VK_INSERT, L"Ins"},   {VK_HOME, L"Home"},    {VK_END, L"End"},      {VK_PRIOR, L"PgUp"},
      {VK_NEXT, L"PgDn"},   {VK_LEFT, L"Left"},    {VK_RIGHT, L"Right"},  {VK_UP, L"Up"},        {VK_DOWN, L"Down"},
  };
  for (const auto& [code, name] : kNames)
    if (code == vk) return name;
  return L"#" + std::to_wstring(vk);
}

}  // namespace

SHotKeyCtrl::SHotKeyCtrl() {
  SetAttribute(L"focusable", L"1", TRUE);
  UpdateText();
}

HRESULT SHotKeyCtrl::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"invalidcomb") invalidComb_ = static_cast<WORD>(KitIntOr(value, 0));
  else if (n == L"defcombkey") defaultModifiers_ = static_cast<WORD>(KitIntOr(value, 0));
  else if (n == L"combkey") SetHotKey(vKey_, static_cast<WORD>(KitIntOr(value, 0)));
  else if (n == L"hotkey") SetHotKey(static_cast<WORD>(KitIntOr(value, 0)), modifiers_);
  else if (n == L"wanttab") wantTab_ = ParseKitBool(value);
  else if (n == L"imedisable") {
    // Keys reach this control as keys, never through an input method.
  } else return SWindow::SetAttribute(name, value, loading);
  return S_FALSE;
}

void SHotKeyCtrl::SetHotKey(WORD vKey, WORD modifiers) {
  vKey_ = vKey;
  modifiers_ = modifiers;
  UpdateText();
}

void SHotKeyCtrl::GetHotKey(WORD& vKey, WORD& modifiers) const {
  vKey = vKey_;
  modifiers = modifiers_;
}

void SHotKeyCtrl::SetRule(WORD invalidComb, WORD defaultModifiers) {
  invalidComb_ = invalidComb;
  defaultModifiers_ = defaultModifiers;
}

std::wstring SHotKeyCtrl::FormatHotKey(WORD vKey, WORD modifiers) {
  std::wstring text;
  if (modifiers & kHotkeyModControl) text += L"Ctrl+";
  if (modifiers & kHotkeyModShift) text += L"Shift+";
  if (modifiers & kHotkeyModAlt) text += L"Alt+";
  if (vKey) text += KeyName(vKey);
  return text;
}

WORD SHotKeyCtrl::CurrentModifiers() const {
  UINT flags = KeyModifierFlags(QGuiApplication::keyboardModifiers());
  WORD mods = 0;
  if (flags & MK_CONTROL) mods |= kHotkeyModControl;
  if (flags & MK_SHIFT) mods |= kHotkeyModShift;
  if (flags & kModAlt) mods |= kHotkeyModAlt;
  return mods;
}

WORD SHotKeyCtrl::ApplyRule(WORD modifiers) const {
  return (invalidComb_ & CombBit(modifiers)) ? defaultModifiers_ : modifiers;
}

void SHotKeyCtrl::UpdateText() {
  std::wstring text = editing_ ? FormatHotKey(0, heldModifiers_) : FormatHotKey(vKey_, modifiers_);
  SWindow::SetWindowText(text);
}

void SHotKeyCtrl::OnKeyDown(UINT vk, UINT, UINT) {
  if (vk == VK_TAB && !wantTab_) {
    SetMsgHandled(FALSE);
    return;
  }
  WORD mods = CurrentModifiers();
  if (IsModifierKey(vk)) {
    editing_ = true;
    heldModifiers_ = mods;
    UpdateText();
    return;
  }
  editing_ = false;
  if ((vk == VK_BACK || vk == VK_DELETE) && mods == 0) {
    SetHotKey(0, 0);
    return;
  }
  SetHotKey(static_cast<WORD>(vk), ApplyRule(mods));
}

void SHotKeyCtrl::OnKeyUp(UINT vk, UINT, UINT) {
  if (!IsModifierKey(vk)) return;
  heldModifiers_ = CurrentModifiers();
  // All modifiers up without a key: the recorded combination shows again.
  if (heldModifiers_ == 0) editing_ = false;
  UpdateText();
}

void SHotKeyCtrl::OnSetFocus() { Invalidate(); }

void SHotKeyCtrl::OnKillFocus() {
  editing_ = false;
  UpdateText();
  Invalidate();
}

UINT SHotKeyCtrl::OnGetDlgCode() { return DLGC_WANTALLKEYS | (wantTab_ ? DLGC_WANTTAB : 0) | SC_WANTSYSKEY; }

void SHotKeyCtrl::OnDrawContent(IRenderTarget* rt) {
  CRect rc = GetChildrenLayoutRect();
  rt->DrawText(GetWindowText(), &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (IsFocused()) {
    CSize size = rt->MeasureText(GetWindowText());
    int x = rc.left + size.cx;
    int top = rc.top + (rc.Height() - size.cy) / 2;
    rt->FillSolidRect(CRect(x, top, x + 1, top + size.cy), rt->GetTextColor());
  }
}

void RegisterHotKeyControls(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SHotKeyCtrl>(); }

}  // namespace SOUI
