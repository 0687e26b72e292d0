#pragma once
// What a mode shows of its own while it records, and which buttons the floating bar offers.
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

class IModeUI {
 public:
  virtual ~IModeUI() = default;
  virtual bool CanShowFlow() = 0;
  virtual bool ShowFlowScreenshot() = 0;
  virtual bool ShowFlowPaint() = 0;
  virtual bool IsAudioOnly() { return false; }
  // Shows or hides the mode's drawing tools; whether they are visible afterwards.
  virtual int ToggleModeWindow() = 0;
  // Shows (1) or hides (0) the mode's own window; the first argument is read by no mode.
  virtual int ShowModeWindow(int unused, int show) = 0;
  // The mode's own window, or null.
  virtual HWND GetModeWindow() = 0;
};
