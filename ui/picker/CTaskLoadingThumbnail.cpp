#include "ui/picker/CTaskLoadingThumbnail.h"

#include <utility>

#include "platform/win32/core/windows.h"
#include "ui/picker/packed_frame.h"

CTaskLoadingThumbnail::CTaskLoadingThumbnail(HWND picker, HWND window, std::shared_ptr<SOUI::CWindowBitmap> bitmap,
                                             IScreanshotCapture* capture)
    : picker_(picker), window_(window), bitmap_(std::move(bitmap)), capture_(capture) {}

CTaskLoadingThumbnail::~CTaskLoadingThumbnail() = default;

bool CTaskLoadingThumbnail::Run() {
  static const bool supported = IsWinrtScreanshotSupport();
  if (!running_) return true;
  if (supported && capture_) {
    capture_->SetCall(this);
    capture_->Capture(window_, 0, 0);
  } else {
    // The window's place on the screen, with whatever covers it.
    const RECT area = CScreenCapture::GetTargetRect(window_);
    grabber_.Prepare(nullptr, area.left, area.top, area.right, area.bottom);
    GpBitmap* picture = grabber_.Capture();
    bitmap_->SetBitmap(picture, area.left, area.top, area.right, area.bottom);
    if (picture) GdipDisposeImage(picture);
  }
  if (running_ && IsWindow(picker_)) PostMessageW(picker_, WM_THUMBNAIL_READY, 0, 0);
  return true;
}

bool CTaskLoadingThumbnail::Stop() {
  const bool armed = running_.exchange(false);
  if (capture_) capture_->Stop(armed);
  return true;
}

int CTaskLoadingThumbnail::OnCapture(IScreanshotFrame* frame) {
  PackedFrame packed;
  if (!frame || !packed.CopyFrom(*frame)) return 0;
  bitmap_->SetFrame(&packed, RECT{0, 0, packed.GetWidth(), packed.GetHeight()});
  return 0;
}
