#pragma once
// One application window, through the scene's window source, on a canvas of the window's size.
// The source's handle goes stale when the program is restarted; whenever the canvas is sized, a
// source whose handle names no live window is given the best match of its class, title and
// executable, so that the next recording captures the window found again. The user picks the
// window in the host's picker, is warned before a recording that the window may change (never for
// an unattended start), and has a watcher of the window while recording. Screenshots copy the
// window into the output folder.
//
// Threading: user-interface thread only.
#include "modes/builders/IModeBuilderBase.h"

class CModeBuilderWindow : public IModeBuilderBase {
 public:
  ~CModeBuilderWindow() override;

  // A scene from the memo; without one, a new window source naming no window yet.
  int Build(CMemoTask* memo) override;
  int GetModeType() override;
  // Finds the window again when needed; a size below 1 takes the window's size (1000 x 600 when
  // there is no window). 0 without a task or window source, or when the canvas cannot be changed.
  int ResizeCanvas(int width, int height) override;
  // While recording: a picture of the window into the output folder, then a flash over it.
  void TakeScreenshot() override;
  // The picker: 100 without a task; 101 when confirmed (the chosen window becomes the source's),
  // any other end of the picker as it came.
  int ShowOptions(int flag) override;
  // A start without a live window to record is refused (told when the start may be attended);
  // then a start asks the warning when the settings want it and the start may be attended; 0
  // when refused or the user declined.
  int StartStop(int start) override;

  bool CanShowFlow() override { return true; }
  bool ShowFlowScreenshot() override { return true; }
  bool ShowFlowPaint() override { return false; }
  int ToggleModeWindow() override { return 0; }
  // Shows the watcher of the window, or destroys it.
  int ShowModeWindow(int unused, int show) override;
  HWND GetModeWindow() override { return watcher_; }

 private:
  bool HasWindowToRecord();
  void DestroyWatcher();

  HWND watcher_ = nullptr;
};
