#pragma once
// "按键设置": the font, text colour, background colour and background transparency of the
// keystroke display, edited in place on the display's settings. Every change reaches the live
// display and the dialog's preview line at once and stays whichever way the dialog ends (1 for
// the hidden save button and Enter, 8 for the close button, Esc and the window's close); the
// display writes its file when it goes.
//
// Threading: user-interface thread only.
#include "uikit/host/SDlgOption.h"

namespace SOUI {

class SDlgTipKeyboardMouse;

class SDlgOptionKeyboard : public SDlgOption {
 public:
  static constexpr INT_PTR kSaved = 1;

  // Edits the display made by GetKeyMouseTipWnd.
  SDlgOptionKeyboard();

  BOOL _HandleEvent(EventArgs* evt) override;

  void OnInitDialog() override;
  void OnSelectFont();
  void OnSelectColor();
  void RefreshPreview();

 private:
  SDlgTipKeyboardMouse* display_;
  SWindow* preview_ = nullptr;
  SWindow* selectColor_ = nullptr;
  SWindow* txtAlpha_ = nullptr;
  SWindow* sliderAlpha_ = nullptr;
};

}  // namespace SOUI
