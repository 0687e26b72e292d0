#pragma once
// The two floating buttons over the main window's scene preview that turn the recorded camera by
// a quarter turn and mirror it: unlike the camera window, they change the camera's item in the
// current mode's scene, so the change is recorded. The window is see-through but for its buttons,
// laid over the preview by the preview host, and shows its buttons only in the camera mode; they
// are disabled while a recording starts or runs.
//
// Use: made once by the main view (Create, WM_INITDIALOG, shown, handed to the preview host);
// lives as long as the main window.
//
// Threading: user-interface thread only.
#include "uikit/host/SDlgBaseWnd.h"

class IModeBuilder;

namespace SOUI {

class SDlgFlowDisplayer : public SDlgBaseWnd {
 public:
  SDlgFlowDisplayer();

  // A tool window owned by `owner`, so that it stays above it.
  HWND Create(HWND owner);
  void SetButtonsVisible(bool visible);
  // Enabled exactly when the builder's output neither starts nor records.
  void UpdateButtons(IModeBuilder* builder);
  void RotateCamera();
  void MirrorCamera();

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  SWindow* btnRotate_ = nullptr;
  SWindow* btnMirror_ = nullptr;
};

}  // namespace SOUI
