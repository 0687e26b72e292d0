#include "platform/capture/x11_capture_loop.h"

#include <pthread.h>
#include <util/platform.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "platform/capture/capture_demand.h"
#include "platform/capture/frame_period.h"
#include "platform/capture/x11_extension_lock.h"
#include "platform/signals/display_loss.h"

namespace {
// The pace of a preview's pictures while nothing records.
constexpr std::chrono::milliseconds kPreviewPeriod{100};
}  // namespace

void RunX11Capture(const char* threadName, const std::atomic<bool>& running, std::atomic<std::uint64_t>& grabs,
                   const X11GrabberMaker& make, const X11FrameSink& sink) {
  pthread_setname_np(pthread_self(), threadName);
  Display* display = nullptr;
  std::unique_ptr<X11FrameGrabber> grabber;
  {
    std::lock_guard<std::mutex> lock(X11ExtensionLock());
    display = OpenXDisplay(nullptr);
    if (display) grabber = make(display);
  }
  if (!display) {
    capture_demand::Detach(&running);
    return;
  }
  const std::chrono::nanoseconds recordingPeriod = CanvasFramePeriod();
  const std::chrono::nanoseconds previewPeriod = std::max<std::chrono::nanoseconds>(recordingPeriod, kPreviewPeriod);
  auto next = std::chrono::steady_clock::now();
  while (running.load()) {
    bool fresh = false;
    const CapturePace pace = capture_demand::AwaitNextGrab(running, next, &fresh, [&] { grabber->Rest(); });
    if (pace == CapturePace::Asleep) break;
    if (fresh) next = std::chrono::steady_clock::now();
    obs_source_frame out{};
    bool grabbed = false;
    std::uint64_t grabStart = 0, grabEnd = 0;
    {
      std::lock_guard<std::mutex> lock(X11ExtensionLock());
      grabStart = os_gettime_ns();
      grabbed = grabber->GrabFrame(&out, pace == CapturePace::Preview && !fresh);
      grabEnd = os_gettime_ns();
    }
    if (grabbed) {  // the pixels stay valid until this thread grabs again
      out.format = VIDEO_FORMAT_BGRX;
      out.full_range = true;
      // The screen as it was midway through the copy, however late the thread hands it on.
      out.timestamp = grabStart + (grabEnd - grabStart) / 2;
      sink(&out);
      grabs.fetch_add(1);
      capture_demand::NoteGrab();
    }
    capture_demand::NoteTry(&running, grabbed);
    next += pace == CapturePace::Recording ? recordingPeriod : previewPeriod;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) next = now;  // never try to catch up on missed frames
  }
  capture_demand::Detach(&running);
  std::lock_guard<std::mutex> lock(X11ExtensionLock());
  grabber.reset();
  XCloseDisplay(display);
}

void RunX11Capture(obs_source_t* source, const char* threadName, const std::atomic<bool>& running,
                   std::atomic<std::uint64_t>& grabs, const X11GrabberMaker& make) {
  RunX11Capture(threadName, running, grabs, make,
                [source](obs_source_frame* frame) { obs_source_output_video(source, frame); });
}

void StartX11Capture(std::atomic<bool>& running, std::thread& thread, const std::function<void()>& run) {
  if (running.exchange(true)) return;
  capture_demand::Attach(&running);
  thread = std::thread(run);
}

bool StopX11Capture(std::atomic<bool>& running, std::thread& thread) {
  if (!running.exchange(false)) return false;
  capture_demand::WakeAll();
  thread.join();
  return true;
}

bool X11PointerDrawing::Finish(std::uint8_t* pixels, std::uint32_t stride, const RECT& area, bool cursor,
                               const ClickAnimationStyle& clicks, obs_source_frame* out) {
  const BgrxFrame frame{pixels, stride, pixels ? area.right - area.left : 0, pixels ? area.bottom - area.top : 0};
  if (pixels && cursor) cursor_.Draw(frame, area);
  clicks_.Draw(frame, area, clicks);
  if (!pixels) return false;
  out->data[0] = pixels;
  out->linesize[0] = stride;
  out->width = static_cast<std::uint32_t>(frame.width);
  out->height = static_cast<std::uint32_t>(frame.height);
  return true;
}
