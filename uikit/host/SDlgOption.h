#pragma once
// The base of the small option dialogs: the close button "btn_close" (Esc through its key), the
// window's close and WM_CLOSE end the dialog with 8; OnInitDialog runs once the kit has built the
// dialog's controls from its layout.
//
// Threading: user-interface thread only.
#include <string>

#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SDlgOption : public SDlgBase {
 public:
  static constexpr INT_PTR kClosed = 8;

  explicit SDlgOption(const std::wstring& layout) : SDlgBase(layout) {}

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

  virtual void OnInitDialog() {}
};

}  // namespace SOUI
