#pragma once
// The base of the small popups that open next to a button and close as soon as the user clicks
// anywhere outside them. The popup runs modal without a mask over its owner and holds the mouse
// capture from WM_INITDIALOG on, so a release anywhere on the screen reaches it: a release inside
// goes to its controls (and the popup takes the capture back if a control took it), a release
// outside ends it with 1. A click outside on another window of the program that takes clicks (the
// floating bar's stop) then does there what it does: it is handed on to that window. A click on
// the windows that opened the popup (SetWindowsThatOnlyClose: its bar, whose button would open it
// again) or on no window of the program only closes it. Esc ends it with 1 too, as a click outside
// would: the popup has the keyboard while it shows. The window registry ends it with 100.
//
// Derived popups chain their message processing here and, for WM_INITDIALOG, place themselves
// after this base has handled it.
//
// Threading: user-interface thread only.
#include <string>
#include <vector>

#include "uikit/host/SDlgBase.h"

class QWidget;

namespace SOUI {

class SDlgHoverBase : public SDlgBase {
 public:
  static constexpr INT_PTR kClosedOutside = 1;
  // Ended by a choice made in the popup.
  static constexpr INT_PTR kPicked = 2;

  explicit SDlgHoverBase(const std::wstring& layout);

  // The top-level windows a click on which only closes the popup.
  void SetWindowsThatOnlyClose(std::vector<const QWidget*> windows) { onlyClose_ = std::move(windows); }

  void EndDialog(INT_PTR code) override;
  BOOL OnDialogKey(UINT vk) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnLButtonUp(LPARAM lParam);
  // The control at screen point `at` that is to be handed the click; none in a window of
  // onlyClose_ or this popup, and where no window of the program takes clicks.
  QWidget* ClickedControlAt(POINT at) const;

  std::vector<const QWidget*> onlyClose_;
};

}  // namespace SOUI
