#pragma once
// The drop-down window of "comboboxEx": the kit's, with the program's own tooltip in place of the
// kit's while the window lives, as the program's dialogs have.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/combo/SDropDownWnd.h"

namespace SOUI {

class SDropDownWndEx_ComboBox : public SDropDownWnd {
 public:
  using SDropDownWnd::SDropDownWnd;
  // The combo deletes its drop-down without destroying it first: the window goes here, while
  // this class still sees its WM_DESTROY.
  ~SDropDownWndEx_ComboBox() override;

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
};

}  // namespace SOUI
