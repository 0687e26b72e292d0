#pragma once
// One screenshot of one window into a picture file, made, run and dropped at once on the calling
// thread. Through the window-capture module when the system supports it and a capturer was given
// (the window whole, covered parts included); otherwise through the screen grabber, which reads
// what the server holds for the window. A handle that names no window any more is replaced by the
// window that best matches the class, title and executable. Nothing is written, and nothing said,
// when no window is found or no picture comes.
//
// Threading: Run on one thread; Stop may come from another.
#include <atomic>
#include <memory>
#include <string>

#include "foundation/screen/CScreenCapture.h"
#include "foundation/tasks/ITask.h"
#include "platform/imaging/gdiplus.h"
#include "platform/vendor/winrt/winrt_capture.h"

class CTaskSs : public ITask, public IScreanshotCall {
 public:
  // `capture` (owned) may be null.
  CTaskSs(HWND target, std::wstring title, std::wstring className, std::wstring exePath, std::wstring path,
          IScreanshotCapture* capture);
  ~CTaskSs() override;

  // Always true.
  bool Run() override;
  // Hands the capturer the armed flag, which only the first call finds set; true.
  bool Stop() override;

  // Keeps the frame as a premultiplied bitmap, row by row (rows may be padded); -1.
  int OnCapture(IScreanshotFrame* frame) override;
  int OnEnd() override { return 0; }

 private:
  void DropBitmap();

  CScreenCapture grabber_;
  HWND target_;
  std::wstring title_;
  std::wstring className_;
  std::wstring exePath_;
  std::wstring path_;
  std::unique_ptr<IScreanshotCapture> capture_;
  GpBitmap* bitmap_ = nullptr;
  std::atomic<bool> armed_{true};
};
