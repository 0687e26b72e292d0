#pragma once
// The hint bubble of a dialog's controls: while the mouse is over a control given a hint, a dark
// speech bubble ("LAYOUT:dlg_tip_message") with the hint stands just above the control, its
// pointer at the middle of the control's top edge. It is a topmost tool window shown without
// taking the activation, so the dialog keeps the keyboard; leaving the control or clicking it
// hides the bubble. A control without a stored hint shows an empty bubble.
//
// Use: the owning dialog makes it with CreateHidden, adds its hints, and destroys it with itself.
//
// Threading: user-interface thread only.
#include <map>
#include <string>

#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

class SDlgTipMsg : public SDlgBaseWnd {
 public:
  SDlgTipMsg();

  // Makes the window without a parent, sends it WM_INITDIALOG and hides it.
  HWND CreateHidden();
  // Stores the hint of `control` and shows it while the mouse is over the control.
  void AddTip(SWindow* control, const std::wstring& text);
  // Shows the bubble with the hint of `control` above it.
  void ShowTipFor(SWindow* control);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  std::map<SWindow*, std::wstring> tips_;
  SWindow* text_ = nullptr;
};

}  // namespace SOUI
