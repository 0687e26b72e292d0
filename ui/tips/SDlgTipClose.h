#pragma once
// The question asked when the user closes the main window while the close tip is on: hide to the
// tray or leave the program, and whether to ask again. OK stores both answers in the settings
// record (in memory; the settings file is written at exit) and ends with 1 to leave or 2 to hide;
// cancel, the close button, Esc and the window's close end with 8 and change nothing. Closed by
// the window registry it also ends with 8 (and answers 100 to the registry).
//
// Threading: user-interface thread only.
#include "ui/tips/SDlgTipBase.h"

class CFileSetting;

namespace SOUI {

class SDlgTipClose : public SDlgTipBase {
 public:
  static constexpr INT_PTR kLeave = 1;
  static constexpr INT_PTR kHide = 2;

  explicit SDlgTipClose(CFileSetting& setting);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void OnOk();

  CFileSetting& setting_;
  SWindow* rdoHide_ = nullptr;
  SWindow* rdoClose_ = nullptr;
  SWindow* chkNoTip_ = nullptr;
};

}  // namespace SOUI
