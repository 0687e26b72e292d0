#include "ui/magnifier/CTaskScreanshot.h"

#include <utility>

#include "platform/win32/core/windows.h"
#include "platform/win32/process/pointer_state.h"
#include "ui/magnifier/magnifier_geometry.h"

CTaskScreanshot::CTaskScreanshot(std::shared_ptr<MagnifierFrame> frame, LPARAM control, HWND window,
                                 const RECT& controlRect, const RECT& bounds, int zoom)
    : frame_(std::move(frame)), control_(control), window_(window), controlRect_(controlRect), bounds_(bounds), zoom_(zoom) {}

bool CTaskScreanshot::Run() {
  // From here on a newer request may queue behind this one: this one has not read the pointer.
  frame_->captureWaiting = false;
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return true;
  const MagnifierGrab plan = PlanMagnifierGrab(cursor, controlRect_, zoom_, bounds_);
  MagnifierPictureSource source;
  {
    std::lock_guard<std::mutex> lock(frame_->mutex);
    source = frame_->source;
  }
  SOUI::CAutoRefPtr<SOUI::IBitmap> picture = source ? source(plan.grab) : nullptr;
  {
    // Kit reference counts are not atomic: the picture changes hands only under the mutex.
    std::lock_guard<std::mutex> lock(frame_->mutex);
    frame_->picture = std::move(picture);
    frame_->dest = plan.dest;
    ++frame_->stored;
  }
  if (posting_ && IsWindow(window_)) PostMessageW(window_, WM_MAGNIFIER_FRAME, 0, control_);
  return true;
}

bool CTaskScreanshot::Stop() {
  posting_ = false;
  return true;
}
