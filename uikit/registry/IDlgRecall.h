#pragma once
// How the window and dialog registry reaches an open modal window: end it from outside and ask
// for its window.
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

class IDlgRecall {
 public:
  virtual ~IDlgRecall() = default;
  // Ends the modal window with kDlgClosedByRecall; returns kDlgClosedByRecall.
  virtual int CloseByRecall() = 0;
  // The modal window's handle (null while the window is not one of ours, such as a system picker).
  virtual HWND GetHwnd() = 0;
};
