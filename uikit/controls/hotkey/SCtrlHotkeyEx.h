#pragma once
// "hotkeyex": the kit's hotkey box with a capture state that follows the focus. While the box
// has the focus it captures key combinations, shows that through its check state and says so
// with SEvtHkStateChanged (and again when capturing ends, which is when a page reads the
// combination). A left-button release inside the box takes the focus; one that ends outside
// gives the focus and the mouse up.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/edit/SHotKeyCtrl.h"
#include "platform/kit/core/EventArgs.h"

namespace SOUI {

SEVT_CLASS(SEvtHkStateChanged, 10000099, L"on_hk_state_change")
 public:
  bool capturing = false;
SEVT_CLASS_END

class SCtrlHotkeyEx : public SHotKeyCtrl {
  SOUI_CLASS_NAME_EX(SCtrlHotkeyEx, SHotKeyCtrl, L"hotkeyex", Window)
 public:
  SCtrlHotkeyEx();
  bool IsCapturing() const { return capturing_; }

 protected:
  void OnSetFocus() override;
  void OnKillFocus() override;
  void OnLButtonUp(UINT flags, CPoint pt) override;

 private:
  void AnnounceCapturing();

  bool capturing_ = false;
};

class SObjectFactoryMgr;
// Makes "hotkeyex" available to layouts.
void RegisterHotkeyEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
