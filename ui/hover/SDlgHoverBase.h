#pragma once
// The base of the small popups that open next to a button and close as soon as the user clicks
// anywhere outside them. The popup runs modal without a mask over its owner and holds the mouse
// capture from WM_INITDIALOG on, so a release anywhere on the screen reaches it: a release inside
// goes to its controls (and the popup takes the capture back if a control took it), a release
// outside ends it with 1 — also on the button that opened it, which therefore does not see the
// click and does not open it again. Esc ends it with 1 too, as a click outside would: the popup has
// the keyboard while it shows. The window registry ends it with 100.
//
// Derived popups chain their message processing here and, for WM_INITDIALOG, place themselves
// after this base has handled it.
//
// Threading: user-interface thread only.
#include <string>

#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SDlgHoverBase : public SDlgBase {
 public:
  static constexpr INT_PTR kClosedOutside = 1;
  // Ended by a choice made in the popup.
  static constexpr INT_PTR kPicked = 2;

  explicit SDlgHoverBase(const std::wstring& layout);

  void EndDialog(INT_PTR code) override;
  BOOL OnDialogKey(UINT vk) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnLButtonUp(LPARAM lParam);
};

}  // namespace SOUI
