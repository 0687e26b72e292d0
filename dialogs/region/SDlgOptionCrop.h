#pragma once
// "选择区域": the region a custom-area recording captures, drawn over every monitor at once. The
// dialog lies over the bounding rectangle of all monitors, above every window and holding the
// keyboard; it shows a still picture of the screens taken as it opens, dimmed outside the
// selection. A tool bar beside the selection offers preset sizes, the exact width and height
// (digits only), an aspect lock, "取消" (Esc) and "确定" (Enter); a magnifier follows the pointer,
// enlarging the undimmed picture.
//
// Results: 101 confirmed (read GetCropRect and GetMonitorIndex, or GetScreenRect), 102 cancelled,
// 100 ended through the window registry. The monitors the dialog saw stay in the crop monitor
// table after it is gone.
//
// Threading: user-interface thread only.
#include <memory>

#include "dialogs/region/crop_monitors.h"
#include "platform/imaging/gdiplus.h"
#include "ui/magnifier/SDlgMagnifier.h"
#include "uikit/host/SDlgBase.h"

class IRecTask;
class IRecSrcMonitor;

namespace SOUI {

class SCtrlSelectRectagle;

class SDlgOptionCrop : public SDlgBase {
 public:
  static constexpr INT_PTR kConfirmed = 101;
  static constexpr INT_PTR kCancelled = 102;

  // Opened on the task's monitor and crop (a centred fifth-inset selection for no crop).
  explicit SDlgOptionCrop(IRecTask* task);
  // Opened on a region of the screen that no task holds yet, on that monitor.
  SDlgOptionCrop(int monitorIndex, const RECT& screenRegion);
  ~SDlgOptionCrop() override;

  // The selection relative to its monitor's top-left corner, and moved onto the screen.
  RECT GetCropRect() const;
  RECT GetScreenRect() const;
  int GetMonitorIndex() const { return monitorIndex_; }
  RECT GetMonitorRect(int index) const { return CropMonitorOnScreen(index); }
  // The selection in the dialog's coordinates (the bounding rectangle's top-left corner is 0, 0).
  const RECT& GetSelection() const { return selection_; }
  SDlgMagnifier& GetMagnifierWindow() { return magnifier_; }

  void OnInitDialog();
  // Hands `rect` to the selection control as a drag of `edges` would, then shows what it accepted.
  void ApplySelection(const RECT& rect, int edges);
  void OnSizeEdited(SWindow* box);
  void OnPresetChosen(int key);
  void ToggleAspectLock();

  // The scale reaches the controls only: the window stays over the monitors, in device pixels.
  int OnDpiChanged(WORD scale, const RECT* suggested) override;
  int CloseByRecall() override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  // The monitors and the still picture, the same for either opening.
  void TakeScreens();
  void CoverTheMonitors();
  void PlaceToolBar();
  void ShowSize();
  void FitToWorkArea();
  void OnConfirm();

  IRecTask* task_;
  IRecSrcMonitor* monitor_ = nullptr;
  RECT selection_{0, 0, 0, 0};
  int monitorIndex_ = 0;
  // The still picture of every monitor, shared with the magnifier's worker.
  std::shared_ptr<GpBitmap> picture_;
  SDlgMagnifier magnifier_;
  SCtrlSelectRectagle* selector_ = nullptr;
  SWindow* toolBar_ = nullptr;
  SWindow* presets_ = nullptr;
  SWindow* widthBox_ = nullptr;
  SWindow* heightBox_ = nullptr;
  SWindow* lockButton_ = nullptr;
  bool magnifierRaised_ = false;
};

}  // namespace SOUI
