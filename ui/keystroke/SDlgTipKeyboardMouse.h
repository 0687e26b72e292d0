#pragma once
// The keystroke display: a topmost, see-through tool window of four lines showing the keys and
// clicks the capture collected, the oldest fading out on a 10 ms timer. It takes no mouse input:
// clicks reach the windows under it, and the pointer resting over it (where a click through it
// leaves the pointer, anywhere under a display at a large font) holds nothing back.
// Its switch and style live in its CFileKeyboard, written when the window goes.
//
// At any font it lies inside its monitor's work area: it shows as many lines (at most four) and
// as many letters a line (at most twenty) as the work area holds 50 pixels in from its edges, and
// the capture keeps items to that.
//
// The capture runs only while the display is on: WM_INITDIALOG starts it when the stored switch is
// on, Relayout and SetEnable start or stop it with the switch, and stopping empties its queue.
//
// Use: GetKeyMouseTipWnd()->Create(nullptr), send WM_INITDIALOG, hide; DeleteKeyMouseTipWnd at
// the end.
//
// Threading: user-interface thread only.
#include <memory>
#include <vector>

#include "ui/keystroke/CFileKeyboard.h"
#include "ui/keystroke/KeyInputCapture.h"
#include "ui/keystroke/tip_lines.h"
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

  // Restyles and sizes the lines for the font (the window keeps its left and bottom edges, moved
  // back inside the work area where they would leave it), starts or stops the capture and the
  // fading with the switch, and shows the lines.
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
  // The work area of the window's monitor.
  RECT WorkArea() const;
  // Shows the lines that fit in `room`, bounds the capture to them and returns the window's width.
  int FitToRoom(const SIZE& room);
  // The lines shown.
  int LineCount() const;
  SWindow* Line(int index) const;

  CFileKeyboard file_;
  SWindow* wndTip_ = nullptr;
  int shownLines_ = 0;
  std::unique_ptr<KeyInputCapture> capture_;
  // The items' looks at the last tick.
  std::vector<KeyTipLine> tickLooks_;
};

}  // namespace SOUI

// The display, constructed on first use.
SOUI::SDlgTipKeyboardMouse* GetKeyMouseTipWnd();
// The display when it has been constructed; null before (windows that only follow it).
SOUI::SDlgTipKeyboardMouse* ExistingKeyMouseTipWnd();
void DeleteKeyMouseTipWnd();
