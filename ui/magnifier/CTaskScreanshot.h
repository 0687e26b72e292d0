#pragma once
// One picture for the magnifier: reads the pointer, takes the enlarged square around it from the
// frame's picture source, stores it in the frame and tells the window (WM_MAGNIFIER_FRAME,
// lParam the control) to repaint.
//
// Threading: Run on the control's pool worker; Stop from any thread (no message after it).
#include <atomic>
#include <memory>

#include "foundation/tasks/ITask.h"
#include "ui/magnifier/magnifier_messages.h"
#include "ui/magnifier/magnifier_picture.h"

class CTaskScreanshot : public ITask {
 public:
  CTaskScreanshot(std::shared_ptr<MagnifierFrame> frame, LPARAM control, HWND window, const RECT& controlRect,
                  const RECT& bounds, int zoom);

  // Always true.
  bool Run() override;
  // True.
  bool Stop() override;

 private:
  std::shared_ptr<MagnifierFrame> frame_;
  LPARAM control_;
  HWND window_;
  RECT controlRect_;
  RECT bounds_;
  int zoom_;
  std::atomic<bool> posting_{true};
};
