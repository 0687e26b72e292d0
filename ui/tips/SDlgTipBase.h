#pragma once
// The ends shared by the tip dialogs: "btn_ok" ends with 1, "btn_no" with 2, the close button
// "btn_close" and the window's close (Esc too, through the close button's key) with 8. Closed by
// the window registry a tip ends with the code it was made with and answers 100 to the registry.
//
// Threading: user-interface thread only.
#include <string>

#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SDlgTipBase : public SDlgBase {
 public:
  static constexpr INT_PTR kOk = 1;
  static constexpr INT_PTR kNo = 2;
  static constexpr INT_PTR kClosed = 8;

  SDlgTipBase(const std::wstring& layout, INT_PTR codeWhenRecalled);

  int CloseByRecall() override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  INT_PTR codeWhenRecalled_;
};

}  // namespace SOUI
