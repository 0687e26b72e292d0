#pragma once
// The screenshot flash: a pale white layer over the captured rectangle that fades out in a tenth
// of a second, on a 10 ms timer (ten steps of level 100 down to 0). With a compositing manager
// the layer is blended by it at the window's opacity. Without one a window cannot be seen
// through: the flash paints the screen under its rectangle, grabbed before it shows, with the
// layer over it at the current opacity. Either way the mouse passes through it.
//
// Use: GetShiningDlg()->Create() once at start-up, Flash for each screenshot, DeleteShiningDlg at
// the end.
//
// Threading: user-interface thread only.
#include "foundation/screen/CScreenCapture.h"
#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

class SDlgShinig : public SDlgBaseWnd {
 public:
  static constexpr UINT_PTR kFadeTimer = 1;
  static constexpr UINT kFadePeriodMs = 10;

  SDlgShinig();

  // When the window does not exist yet: made without a parent, initialised and hidden.
  HWND Create();
  // Covers the rectangle (screen coordinates) with the layer at full opacity and starts the fade;
  // a flash that runs starts again from there.
  void Flash(int left, int top, int right, int bottom);
  float GetLevel() const { return level_; }
  // The window's opacity, 0 to 255.
  BYTE GetOpacity() const { return opacity_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnFadeStep();
  void ShowOpacity(BYTE opacity);
  // The screen under the rectangle for the window to paint, or nothing when a compositing manager
  // shows what lies below.
  void TakeScreenBelow(const CRect& rc);

  float level_ = 255.0f;
  float step_ = 0.0f;
  bool initialised_ = false;
  bool paused_ = false;
  BYTE opacity_ = 255;
  bool paintsScreen_ = false;
  CRect screenRect_;
  CScreenCapture capture_;
};

}  // namespace SOUI

SOUI::SDlgShinig* GetShiningDlg();
void DeleteShiningDlg();
