#pragma once
// The floating bar: a small topmost bar that floats over the desktop while a recording runs, with
// the elapsed time and the start/pause, stop, screenshot and drawing buttons. It sits at the
// bottom-right corner of its monitor's work area and slides behind the left or right edge of the
// desktop when pushed there, leaving a strip that brings it back while the pointer is on it. It
// never counts time (the record bar's tick writes it) nor drives the engine itself: its buttons
// go to the controller and the current mode. Alt+F4 only hides it; WM_CLOSE destroys it. One
// instance, made on first use; its window is made by the controller's Init through the views.
//
// Threading: user-interface thread only.
#include "uikit/host/SDlgBaseWnd.h"

class CFileSetting;
class IModeBuilder;

namespace SOUI {

class STimerWnd;

class SDlgFlow : public SDlgBaseWnd {
 public:
  static constexpr UINT_PTR kEdgeTimerId = 3;
  static constexpr UINT kEdgeTimerPeriodMs = 10;
  // The commands of its menu: hide the bar, show the main window, leave.
  static constexpr UINT kCommandHide = 105;
  static constexpr UINT kCommandShowMain = 106;
  static constexpr UINT kCommandExit = 107;

  SDlgFlow();

  // Without parent, initialised, hidden and topmost.
  HWND Create();
  // At the start of a recording (show and starting), at its stop, and from the toggles.
  void ShowFlow(bool show, bool starting);
  // The buttons for `builder`'s recording; nothing without a builder.
  void UpdateState(IModeBuilder* builder, CFileSetting* setting);
  void PlaceAtCorner();
  // The record bar's elapsed seconds.
  void SetTime(int seconds);
  // The bar's context menu at the pointer.
  void ShowMenu();
  // The desktop's left and right limits of the last placing.
  int LeftLimit() const { return leftLimit_; }
  int RightLimit() const { return rightLimit_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;
  BOOL _HandleEvent(EventArgs* evt) override;

 private:
  void OnInitDialog();
  void OnEdgeTimer();
  BOOL OnCommand(UINT id);
  void ComputeLimits();

  SWindow* flowEnd_ = nullptr;
  SWindow* flowStart_ = nullptr;
  SWindow* flowPaint_ = nullptr;
  STimerWnd* flowTime_ = nullptr;
  SWindow* btnScreenshot_ = nullptr;
  int leftLimit_ = 0;
  int rightLimit_ = 0;
};

}  // namespace SOUI

// The floating bar, made on first use.
SOUI::SDlgFlow* GetFlowDlg();
// Destroys its window and deletes it (the controller's end).
void DeleteFlowDlg();
