#pragma once
// The keystroke display: a topmost, see-through tool window of four lines showing the keys and
// clicks the capture collected, the oldest fading out on a 10 ms timer (not while the mouse is
// over it). Its switch and style live in its CFileKeyboard, written when the window goes.
//
// The capture runs only while the display is on: WM_INITDIALOG starts it when the stored switch is
// on, Relayout and SetEnable start or stop it with the switch, and stopping empties its queue.
//
// Use: GetKeyMouseTipWnd()->Create(nullptr), send WM_INITDIALOG, hide; DeleteKeyMouseTipWnd at
// the end.
//
// Threading: user-interface thread only.
#include <memory>

#include "ui/keystroke/CFileKeyboard.h"
#include "ui/keystroke/KeyInputCapture.h"
#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

class SDlgTipKeyboardMouse : public SDlgBaseWnd {
 public:
  static constexpr UINT_PTR kFadeTimer = 2;
  static constexpr UINT kFadePeriodMs = 10;
  // A request to show the capture's items again.
  static constexpr UINT kRefreshLinesMessage = 2024;

  SDlgTipKeyboardMouse();
  // Stops and deletes the capture, then writes the settings.
  ~SDlgTipKeyboardMouse() override;

  // Restyles the lines (the window keeps its left and bottom edges), starts or stops the capture
  // and the fading with the switch, and shows the lines.
  void Relayout();
  void SetEnable(bool on);
  bool IsEnable() const { return file_.enable; }
  CFileKeyboard& GetFileKeyboard() { return file_; }
  KeyInputCapture* GetCapture() const { return capture_.get(); }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnInitDialog();
  void OnFadeTick();
  void RefreshLines();
  void PlaceOnMonitor();
  int LineCount() const;
  SWindow* Line(int index) const;

  CFileKeyboard file_;
  SWindow* wndTip_ = nullptr;
  int sizeChars_ = 20;
  bool hover_ = false;
  std::unique_ptr<KeyInputCapture> capture_;
};

}  // namespace SOUI

// The display, constructed on first use.
SOUI::SDlgTipKeyboardMouse* GetKeyMouseTipWnd();
// The display when it has been constructed; null before (windows that only follow it).
SOUI::SDlgTipKeyboardMouse* ExistingKeyMouseTipWnd();
void DeleteKeyMouseTipWnd();
