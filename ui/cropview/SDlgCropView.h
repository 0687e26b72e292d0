#pragma once
// The frame round the area a custom-area recording records: a borderless, topmost window whose
// band is drawn and takes the mouse while its inside is clear, so the recorded area shows through
// and stays usable. Dragging the band moves the area within its monitor: each step is held to the
// monitor grown by the band, becomes the crop of the recording's monitor source, and carries the
// drawing window along; the drawing tool bar stays where it is. Toasts stand clear of it while it
// shows.
//
// Use: made by the custom-area mode through its host; Create, send WM_INITDIALOG, SetRegion,
// show. Never modal. The window manager's close request hides it; WM_CLOSE destroys it, and the
// object goes with its window.
//
// Threading: user-interface thread only.
#include <map>

#include "uikit/host/SDlgBase.h"

namespace SOUI {

class SCropFrame;
class SDlgPaintTool;

class SDlgCropView : public SDlgBase {
 public:
  explicit SDlgCropView(SDlgPaintTool* tool);

  // The native window, as a popup without owner.
  HWND Create();
  // Remembers the monitor and puts the frame round what the insets leave of it.
  void SetRegion(int monitorIndex, int left, int top, int right, int bottom);
  // The tool bar centred under the frame, 5 pixels below it.
  void PlaceToolBar();
  // The band at the window's scale.
  int GetBand() const;
  int GetMonitorIndex() const { return monitorIndex_; }
  bool AnswersMoving() const override { return true; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  void OnFinalMessage(HWND hwnd) override;

 private:
  void OnInitDialog();
  void OnMoving(RECT* proposed);
  // The remembered monitor's rectangle; false when it is not in the list.
  bool MonitorRect(RECT* rect) const;

  SDlgPaintTool* tool_;
  SCropFrame* frame_ = nullptr;
  std::map<int, RECT> monitors_;
  int monitorIndex_ = 0;
  bool monitorsReady_ = false;
};

}  // namespace SOUI
