#pragma once
// The program's colour picker: the system's colour dialog with sixteen custom colours kept by this
// object from run to run, registered with the window and dialog registry while it runs, so the
// program's windows are disabled and the registry can end it (the run then reads as cancelled).
// Colours are 0x00BBGGRR.
//
// Threading: user-interface thread only; DoModal blocks in the dialog's own loop.
#include <array>

#include "platform/kit/dialogs/choose_color.h"
#include "uikit/registry/IDlgRecall.h"

class CDlgColorSel : public IDlgRecall {
 public:
  CDlgColorSel();

  // An index of kCustomColorCount or more is ignored.
  void SetCustomColor(int index, COLORREF color);
  void SetColor(COLORREF color) { cc_.rgbResult = color; }
  void SetFullOpen() { cc_.Flags |= CC_FULLOPEN; }
  COLORREF GetColor() const { return cc_.rgbResult; }
  COLORREF GetCustomColor(int index) const { return custom_.at(index); }

  // Non-zero when the user confirmed a colour; 0 when cancelled or ended by the registry.
  int DoModal(HWND owner);

  int CloseByRecall() override;
  HWND GetHwnd() override { return hwnd_; }

 private:
  static UINT_PTR OnHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  std::array<COLORREF, kCustomColorCount> custom_;
  CHOOSECOLORW cc_{};
  HWND hwnd_ = nullptr;
  bool cancelled_ = false;
};
