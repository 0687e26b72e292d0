#pragma once
// Custom area: a rectangle of one monitor, chosen in the region dialog, recorded through the
// monitor source cropped to it on a canvas of its size. While recording, a frame window outlines
// the area; it is made at each start and closed at the stop (or when the builder goes).
//
// Threading: user-interface thread only.
#include "modes/builders/CModeBuilderFullscreen.h"

class CModeBuilderCrop : public CModeBuilderFullscreen {
 public:
  ~CModeBuilderCrop() override;

  int GetModeType() override;
  // flag 0 runs the region dialog with the main window hidden; a confirmed region (101) moves the
  // monitor source to the chosen monitor, crops it to the region and sizes the canvas to it. Any
  // other answer changes neither. flag != 0 shows no dialog. The dialog's answer, else 100.
  int ShowOptions(int flag) override;
  // The frame: made and initialised on first show, placed around the area, shown; hidden and
  // closed on show 0. Returns show.
  int ShowModeWindow(int, int show) override;
  HWND GetModeWindow() override { return cropView_; }

 private:
  HWND cropView_ = nullptr;
};
