#pragma once
// Takes one thumbnail of one window for the window picker and tells the picker
// (WM_THUMBNAIL_READY) when it is stored. With a capturer of the window-capture module the window
// comes out whole, covered parts included; without one its area is read from the screen, with
// whatever covers it there. A window that gives no picture keeps an empty one.
//
// Threading: Run on a pool worker; Stop from any thread (it lets go of the capturer, and no
// message follows a stopped task). The picture goes to the record under the record's own mutex.
#include <atomic>
#include <memory>

#include "foundation/screen/CScreenCapture.h"
#include "foundation/tasks/ITask.h"
#include "platform/vendor/winrt/winrt_capture.h"
#include "platform/win32/core/types.h"
#include "uikit/controls/wndthumb/CWindowBitmap.h"

inline constexpr UINT WM_THUMBNAIL_READY = 0x5301;

class CTaskLoadingThumbnail : public ITask, public IScreanshotCall {
 public:
  // `capture` (owned) may be null.
  CTaskLoadingThumbnail(HWND picker, HWND window, std::shared_ptr<SOUI::CWindowBitmap> bitmap,
                        IScreanshotCapture* capture);
  ~CTaskLoadingThumbnail() override;

  // Always true.
  bool Run() override;
  // True.
  bool Stop() override;

  // Stores the frame (rows may be padded); a frame with too short rows or no pixels stores
  // nothing. 0.
  int OnCapture(IScreanshotFrame* frame) override;
  int OnEnd() override { return 0; }

 private:
  HWND picker_;
  HWND window_;
  std::shared_ptr<SOUI::CWindowBitmap> bitmap_;
  CScreenCapture grabber_;
  std::unique_ptr<IScreanshotCapture> capture_;
  std::atomic<bool> running_{true};
};
