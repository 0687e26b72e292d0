#pragma once
// The capture loop the X11 video sources share: an X connection of the capture thread's own,
// one grab per canvas frame period while a recording runs, fewer while only a preview looks, none
// while nobody wants pictures (see capture_demand.h), each grabbed picture handed to libobs as a
// BGRX frame, and the connection opened, used and closed only under the extension lock.
//
// Threading: RunX11Capture runs on the caller's (capture) thread until `running` turns false.
#include <X11/Xlib.h>
#include <obs.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/capture/x11_click_watcher.h"
#include "platform/capture/x11_cursor_overlay.h"

class X11FrameGrabber {
 public:
  virtual ~X11FrameGrabber() = default;
  // Called under the extension lock. Fills data[0], linesize[0], width and height and returns
  // true when there is a picture; the pixels stay valid until the next call. With
  // `onlyWhenChanged` a grabber that can tell may skip a screen that did not change (false).
  virtual bool GrabFrame(obs_source_frame* frame, bool onlyWhenChanged) = 0;
  // Nobody wants pictures for a while: whatever was published is withdrawn, or left to stand.
  virtual void Rest() {}
};

using X11GrabberMaker = std::function<std::unique_ptr<X11FrameGrabber>(Display*)>;
// Takes each grabbed picture (BGRX, stamped with the time of its copy on libobs's clock) on the
// capture thread, outside the lock.
using X11FrameSink = std::function<void(obs_source_frame*)>;

// `make` builds the grabber of one run over the new connection (under the lock); the grabber is
// destroyed before the connection is closed. `grabs` counts the pictures taken.
void RunX11Capture(const char* threadName, const std::atomic<bool>& running, std::atomic<std::uint64_t>& grabs,
                   const X11GrabberMaker& make, const X11FrameSink& sink);
// The same, each picture handed to `source` as an asynchronous frame.
void RunX11Capture(obs_source_t* source, const char* threadName, const std::atomic<bool>& running,
                   std::atomic<std::uint64_t>& grabs, const X11GrabberMaker& make);
// Starts `run` (which calls RunX11Capture with `running`) on `thread`, unless the capture runs
// already. A recording starting from here on waits for its first try at a picture, however long
// its thread takes to get its X connection.
void StartX11Capture(std::atomic<bool>& running, std::thread& thread, const std::function<void()>& run);
// Ends the capture `thread` runs with `running`, sleeping or not; false when it did not run.
bool StopX11Capture(std::atomic<bool>& running, std::thread& thread);

// What the X11 video sources draw over a grabbed picture: the cursor and the click animation.
class X11PointerDrawing {
 public:
  explicit X11PointerDrawing(Display* display) : cursor_(display), clicks_(display) {}

  // Asks for the cursor now, to be answered with the questions that follow it (see X11CursorOverlay).
  void AskCursor() { cursor_.Ask(); }
  // Draws into the picture (`pixels` null when the grab failed) of `area` on the root window and,
  // when there is a picture, fills the frame. Runs at every grab, as it also keeps the click
  // events flowing.
  bool Finish(std::uint8_t* pixels, std::uint32_t stride, const RECT& area, bool cursor,
              const ClickAnimationStyle& clicks, obs_source_frame* out);

 private:
  X11CursorOverlay cursor_;
  X11ClickWatcher clicks_;
};
