#pragma once
// Sound only: a scene of sound sources (those the settings enable are added at each start), an
// output without video, no canvas, no screenshots and no options.
//
// Threading: user-interface thread only.
#include "modes/builders/IModeBuilderBase.h"

class CModeBuilderVoice : public IModeBuilderBase {
 public:
  // The memo's scene; without a memo an empty one (1 once the task exists).
  int Build(CMemoTask* memo) override;
  int GetModeType() override;
  int ResizeCanvas(int, int) override { return 0; }
  void TakeScreenshot() override {}
  int ShowOptions(int) override;

  bool CanShowFlow() override { return true; }
  bool ShowFlowScreenshot() override { return false; }
  bool ShowFlowPaint() override { return false; }
  bool IsAudioOnly() override { return true; }
  int ToggleModeWindow() override { return 0; }
  int ShowModeWindow(int, int show) override { return show; }
  HWND GetModeWindow() override { return nullptr; }
};
