#pragma once
// Multi-screen: every monitor at once, one monitor source per monitor placed where the monitor
// sits on a canvas spanning the whole desktop. Each Build places the sources and sizes the canvas
// from the monitors present then, so a monitor added or moved since is recorded whole.
//
// Threading: user-interface thread only.
#include "modes/builders/CModeBuilderFullscreen.h"

class CModeBuilderVarious : public CModeBuilderFullscreen {
 public:
  CModeBuilderVarious();

  // A scene from the memo, or without one a monitor source per monitor; then the sound devices
  // from the settings, every monitor source at its monitor's place ((0, 0) for a monitor that is
  // gone) and the canvas over all monitors. 1.
  int Build(CMemoTask* memo) override;
  int GetModeType() override;
  // (0, 0) or less takes the stored size, or the monitors' when that is unusable. Whether the
  // canvas has the size afterwards.
  int ResizeCanvas(int width, int height) override;
  // At any time: a picture of all monitors into the output folder, then a flash over them.
  void TakeScreenshot() override;
  // The union of all monitors of the table.
  RECT GetCaptureRect(const MonitorTable& monitors) override;
  int ShowModeWindow(int, int show) override { return show; }

  // The stored canvas size from the monitors present; unchanged while the engine cannot list them.
  void ComputeCanvasSize();
};
