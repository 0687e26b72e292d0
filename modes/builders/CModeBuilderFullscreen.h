#pragma once
// Full screen: one whole monitor, through the scene's monitor source, on a canvas of the
// monitor's size. Screenshots and the drawing tools cover the recorded rectangle; a monitor that
// is no longer in the monitor list (unplugged) makes both do nothing.
//
// Threading: user-interface thread only.
#include "modes/builders/IModeBuilderBase.h"

class CModeBuilderFullscreen : public IModeBuilderBase {
 public:
  // A scene from the memo; without one, a new monitor source with its default settings.
  int Build(CMemoTask* memo) override;
  int GetModeType() override;
  // (0, 0) or less takes the monitor source's size in the scene (1000 x 600 when it has none).
  // A camera picture keeps its distances to the canvas's right and bottom edges. 0 without a task
  // or monitor source, or when the canvas cannot be changed; an unchanged canvas is success.
  int ResizeCanvas(int width, int height) override;
  // While recording: a picture of the recorded rectangle into the output folder, then a flash.
  void TakeScreenshot() override;
  // 101 with a task, else 100; no dialog.
  int ShowOptions(int flag) override;
  // The monitor's rectangle less the source's crop; empty when the monitor is not in the table.
  RECT GetCaptureRect(const MonitorTable& monitors) override;

  bool CanShowFlow() override { return true; }
  bool ShowFlowScreenshot() override { return true; }
  bool ShowFlowPaint() override { return true; }
  int ToggleModeWindow() override;
  int ShowModeWindow(int, int show) override { return show; }
  HWND GetModeWindow() override { return nullptr; }

 protected:
  bool IsRecording() const;
};
