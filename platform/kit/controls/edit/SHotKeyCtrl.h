#pragma once
// "hotkey": records a key combination while it has the focus. Holding modifiers shows them
// ("Ctrl + "); a key pressed with them records the combination; Backspace or Delete alone clears
// it. Modifiers are kept as the global-hotkey registration takes them (kHotkeyModAlt, Control,
// Shift). A combination of modifiers that "invalidComb" lists (HKCOMB_ bits) is replaced by
// "defCombKey". The window text is the readable combination.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

inline constexpr WORD kHotkeyModAlt = 0x0001;
inline constexpr WORD kHotkeyModControl = 0x0002;
inline constexpr WORD kHotkeyModShift = 0x0004;

// The modifier combinations "invalidComb" can forbid.
enum : WORD {
  HKCOMB_NONE = 0x0001,
  HKCOMB_S = 0x0002,
  HKCOMB_C = 0x0004,
  HKCOMB_A = 0x0008,
  HKCOMB_SC = 0x0010,
  HKCOMB_SA = 0x0020,
  HKCOMB_CA = 0x0040,
  HKCOMB_SCA = 0x0080,
};

class SHotKeyCtrl : public SWindow {
  SOUI_CLASS_NAME_EX(SHotKeyCtrl, SWindow, L"hotkey", Window)
 public:
  SHotKeyCtrl();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  void SetHotKey(WORD vKey, WORD modifiers);
  void GetHotKey(WORD& vKey, WORD& modifiers) const;
  void SetRule(WORD invalidComb, WORD defaultModifiers);
  // The readable text of a combination ("Ctrl+Shift+A"; modifiers alone end in "+").
  static std::wstring FormatHotKey(WORD vKey, WORD modifiers);

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnKeyUp(UINT vk, UINT repeat, UINT flags) override;
  void OnChar(UINT, UINT, UINT) override {}
  void OnSetFocus() override;
  void OnKillFocus() override;
  UINT OnGetDlgCode() override;

 private:
  WORD CurrentModifiers() const;
  WORD ApplyRule(WORD modifiers) const;
  void UpdateText();

  WORD vKey_ = 0;
  WORD modifiers_ = 0;
  WORD invalidComb_ = 0;
  WORD defaultModifiers_ = 0;
  bool wantTab_ = false;
  bool editing_ = false;  // modifiers held, no key yet
  WORD heldModifiers_ = 0;
};

class SObjectFactoryMgr;
void RegisterHotKeyControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
