#include "modes/builders/CTaskSs.h"

#include <cstring>

#include "engine/enum/window_enum.h"
#include "foundation/screen/image_files.h"
#include "platform/win32/core/windows.h"

namespace {

constexpr long kQuality = 100;
constexpr int kBytesPerPixel = 4;
constexpr int kReceived = -1;

}  // namespace

CTaskSs::CTaskSs(HWND target, std::wstring title, std::wstring className, std::wstring exePath, std::wstring path,
                 IScreanshotCapture* capture)
    : target_(target),
      title_(std::move(title)),
      className_(std::move(className)),
      exePath_(std::move(exePath)),
      path_(std::move(path)),
      capture_(capture) {}

CTaskSs::~CTaskSs() {
  capture_.reset();
  DropBitmap();
}

void CTaskSs::DropBitmap() {
  if (bitmap_) GdipDisposeImage(bitmap_);
  bitmap_ = nullptr;
}

bool CTaskSs::Run() {
  static const bool supported = IsWinrtScreanshotSupport();
  if (!IsWindow(target_)) target_ = FindCaptureWindow(className_, title_, exePath_);
  if (!target_) return true;
  // Support without a capturer (no module manager) takes the grabber's way.
  if (supported && capture_) {
    capture_->SetCall(this);
    capture_->Capture(target_, 0, 0);
    if (bitmap_) SaveBitmapToFile(path_, bitmap_, kQuality);
  } else {
    grabber_.SetTarget(target_);
    grabber_.SaveToFile(path_);
  }
  return true;
}

bool CTaskSs::Stop() {
  const bool armed = armed_.exchange(false);
  if (capture_) capture_->Stop(armed);
  return true;
}

int CTaskSs::OnCapture(IScreanshotFrame* frame) {
  DropBitmap();
  const std::uint8_t* pixels = frame ? frame->Pixels() : nullptr;
  if (!pixels) return kReceived;
  const int width = frame->Width(), height = frame->Height();
  const std::size_t rowBytes = static_cast<std::size_t>(width) * kBytesPerPixel;
  if (frame->Stride() < 0 || static_cast<std::size_t>(frame->Stride()) < rowBytes) return kReceived;
  GpBitmap* bitmap = nullptr;
  if (GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &bitmap) != Gdiplus::Ok)
    return kReceived;
  BitmapData data{};
  const GpRect whole{0, 0, width, height};
  if (GdipBitmapLockBits(bitmap, &whole, ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
    GdipDisposeImage(bitmap);
    return kReceived;
  }
  auto* to = static_cast<std::uint8_t*>(data.Scan0);
  for (int y = 0; y < height; ++y)
    std::memcpy(to + static_cast<std::ptrdiff_t>(y) * data.Stride,
                pixels + static_cast<std::ptrdiff_t>(y) * frame->Stride(), rowBytes);
  if (GdipBitmapUnlockBits(bitmap, &data) != Gdiplus::Ok) {
    GdipDisposeImage(bitmap);
    return kReceived;
  }
  bitmap_ = bitmap;
  return kReceived;
}
