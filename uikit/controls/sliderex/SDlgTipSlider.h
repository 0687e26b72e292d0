#pragma once
// The value bubble of a slider: a small borderless topmost tool window ("LAYOUT:dlg_tip_slider")
// whose one text, "text_describe", shows the value. It is placed with its bottom edge on a target
// rectangle's top edge, centred over it, and shown without taking the activation, so the dialog
// holding the slider keeps the keyboard. It is never modal and never on the window registry.
//
// Threading: user-interface thread only.
#include <string>

#include "uikit/host/SDlgBase.h"

inline constexpr const wchar_t* kTipSliderText = L"text_describe";

class SDlgTipSlider : public SOUI::SDlgBase {
 public:
  SDlgTipSlider();

  // Makes the bubble's window, hidden, sized by its layout.
  HWND CreateHidden();
  // With `show` false hides the bubble and answers false; otherwise shows `text` above
  // `target` (screen coordinates) and answers true.
  bool ShowTip(const SOUI::CRect& target, const std::wstring& text, bool show);
  SOUI::SWindow* GetTextWindow() const { return text_; }

  // `bubble` moved so that its bottom edge lies on `target`'s top edge and its centre over
  // `target`'s centre (both halvings truncate toward zero).
  static SOUI::CRect PlaceAbove(const SOUI::CRect& target, const SOUI::CRect& bubble);

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  SOUI::SWindow* text_ = nullptr;
};
