#include "platform/vendor/winrt/x11_screanshot_capture.h"

#include <X11/Xlib.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/capture/x11_extension_lock.h"
#include "platform/capture/x11_window_grabber.h"
#include "platform/signals/display_loss.h"

namespace {

constexpr int kBytesPerPixel = 4;
constexpr int kAlphaByte = 3;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kDepthWithAlpha = 32;

class CopiedFrame : public IScreanshotFrame {
 public:
  int Width() const override { return width; }
  int Height() const override { return height; }
  int Stride() const override { return stride; }
  const std::uint8_t* Pixels() const override { return pixels.empty() ? nullptr : pixels.data(); }

  int width = 0;
  int height = 0;
  int stride = 0;
  std::vector<std::uint8_t> pixels;
};

// Without an alpha channel the server leaves the fourth byte undefined (zero in practice), which
// a premultiplied picture would read as fully transparent.
void MakeOpaque(CopiedFrame& frame) {
  for (int y = 0; y < frame.height; ++y) {
    std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * frame.stride;
    for (int x = 0; x < frame.width; ++x) row[x * kBytesPerPixel + kAlphaByte] = kOpaque;
  }
}

// Copies the window's pixels out, so that the connection is closed before anyone sees them.
bool CopyWindow(std::uint32_t window, CopiedFrame& frame) {
  std::lock_guard<std::mutex> lock(X11ExtensionLock());
  Display* display = OpenXDisplay(nullptr);
  if (!display) return false;
  bool copied = false;
  {
    X11WindowGrabber grabber(display, window);
    RECT area{};
    std::uint8_t* pixels = nullptr;
    std::uint32_t stride = 0;
    if (grabber.Area(&area) &&
        grabber.Grab(area.right - area.left, area.bottom - area.top, &pixels, &stride)) {
      frame.width = area.right - area.left;
      frame.height = area.bottom - area.top;
      frame.stride = static_cast<int>(stride);
      frame.pixels.assign(pixels, pixels + static_cast<std::size_t>(stride) * frame.height);
      if (grabber.Depth() != kDepthWithAlpha) MakeOpaque(frame);
      copied = true;
    }
  }
  XCloseDisplay(display);
  return copied;
}

class X11ScreanshotCapture : public IScreanshotCapture {
 public:
  void SetCall(IScreanshotCall* call) override { call_ = call; }

  void Stop(bool armed) override {
    if (armed) call_ = nullptr;
  }

  int Capture(HWND window, int, int) override {
    CopiedFrame frame;
    const bool copied = CopyWindow(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window)), frame);
    if (!call_) return copied ? 1 : 0;
    if (copied) call_->OnCapture(&frame);
    call_->OnEnd();
    return copied ? 1 : 0;
  }

 private:
  IScreanshotCall* call_ = nullptr;
};

}  // namespace

IScreanshotCapture* NewX11ScreanshotCapture() { return new X11ScreanshotCapture(); }
