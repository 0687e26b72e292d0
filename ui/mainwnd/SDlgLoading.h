#pragma once
// The loading window: a translucent popup owned by the main window, with a turning picture and
// "加载中...", laid over the main window while a finished recording is being saved. It is made
// once with the main view and only shown and hidden after that. Toasts stand clear of its card
// while it shows.
//
// Threading: user-interface thread only.
#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SDlgLoading : public SDlgBase {
 public:
  SDlgLoading();

  // Over the owner's rectangle, just above it.
  void ShowOver(HWND owner);
  void HideBehind(HWND owner);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
};

}  // namespace SOUI
