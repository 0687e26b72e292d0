#include "platform/capture/capture_demand.h"

#include <obs.h>
#include <util/platform.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace capture_demand {
namespace {

struct Capture {
  const void* name;
  std::uint64_t attachment;  // tells a capture attached anew after a start began from the one it saw
  std::uint64_t tries;
  std::uint64_t pictureNs;  // when it last handed a picture on, libobs's clock; 0 for never
};

struct Demand {
  std::mutex mutex;
  std::condition_variable changed;
  int viewers = 0;                                      // guarded by mutex, as the fields below
  int starting = 0;                                     // outputs inside a RecordingStart
  int recordings = 0;                                   // outputs taking libobs's video
  std::uint64_t startSerial = 0;                        // raised at each RecordingStart
  std::uint64_t attachments = 0;                        // raised at each Attach
  std::vector<Capture> captures;                        // the attached ones
};

Demand& State() {
  static Demand demand;
  return demand;
}

std::atomic<std::uint64_t> pictureSerial{0};

CapturePace PaceLocked(const Demand& d) {
  if (d.starting > 0 || d.recordings > 0) return CapturePace::Recording;
  return d.viewers > 0 ? CapturePace::Preview : CapturePace::Asleep;
}

}  // namespace

void AddViewer() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  ++d.viewers;
  d.changed.notify_all();
}

void RemoveViewer() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  if (d.viewers > 0) --d.viewers;
}

CapturePace Pace() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  return PaceLocked(d);
}

CapturePace AwaitNextGrab(const std::atomic<bool>& running, Clock::time_point next, bool* fresh,
                          const std::function<void()>& rest) {
  Demand& d = State();
  std::unique_lock<std::mutex> lock(d.mutex);
  const std::uint64_t startSerial = d.startSerial;
  bool slept = false;
  for (;;) {
    if (!running.load()) return CapturePace::Asleep;
    const CapturePace pace = PaceLocked(d);
    if (pace == CapturePace::Asleep) {
      if (!slept) {
        slept = true;
        // Outside the lock, and the demand looked at again after it: it may have come back meanwhile.
        lock.unlock();
        rest();
        lock.lock();
        continue;
      }
      d.changed.wait(lock);
      continue;
    }
    const bool started = d.startSerial != startSerial;
    if (slept || started || Clock::now() >= next) {
      *fresh = slept || started;
      return pace;
    }
    d.changed.wait_until(lock, next);
  }
}

void WakeAll() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.changed.notify_all();
}

void AddRecording() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  ++d.recordings;
  d.changed.notify_all();
}

void RemoveRecording() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  if (d.recordings > 0) --d.recordings;
}

void Attach(const void* capture) {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.captures.push_back({capture, ++d.attachments, 0, 0});
}

void Detach(const void* capture) {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  std::erase_if(d.captures, [&](const Capture& c) { return c.name == capture; });
  d.changed.notify_all();  // a start waiting for this capture's try waits no more for it
}

void NoteTry(const void* capture, bool pictured) {
  const std::uint64_t now = pictured ? os_gettime_ns() : 0;
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  for (Capture& c : d.captures) {
    if (c.name != capture) continue;
    ++c.tries;
    if (pictured) c.pictureNs = now;
  }
  if (d.starting > 0) d.changed.notify_all();
}

void NoteGrab() { pictureSerial.fetch_add(1); }

std::uint64_t PictureSerial() { return pictureSerial.load(); }

namespace {

// libobs's frames as they begin, counted while a start waits for them.
struct FrameTicks {
  std::mutex mutex;
  std::condition_variable ticked;
  int count = 0;  // guarded by mutex
};

void CountTick(void* data, float) {
  auto* ticks = static_cast<FrameTicks*>(data);
  {
    std::lock_guard<std::mutex> lock(ticks->mutex);
    ++ticks->count;
  }
  ticks->ticked.notify_all();
}

// Until two of libobs's frames began from now, at most until `until`: the first has ticked its
// sources in full once the second begins.
void AwaitTwoFrames(Clock::time_point until) {
  FrameTicks ticks;
  obs_add_tick_callback(CountTick, &ticks);
  {
    std::unique_lock<std::mutex> lock(ticks.mutex);
    ticks.ticked.wait_until(lock, until, [&] { return ticks.count >= 2; });
  }
  // libobs calls the ticks under the lock this takes: none runs once it returns.
  obs_remove_tick_callback(CountTick, &ticks);
}

}  // namespace

RecordingStart::RecordingStart() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  startNs_ = os_gettime_ns();
  ++d.starting;
  ++d.startSerial;
  attachedBefore_ = d.attachments;
  for (const Capture& c : d.captures) waited_.push_back({c.attachment, c.tries});
  d.changed.notify_all();
}

void RecordingStart::WaitForPictures(std::chrono::milliseconds limit) {
  const Clock::time_point until = Clock::now() + limit;
  // A source shown with the recording's scene starts its capture as libobs ticks it, on a frame
  // after the start: that capture is waited for too.
  AwaitTwoFrames(until);
  Demand& d = State();
  std::unique_lock<std::mutex> lock(d.mutex);
  d.changed.wait_until(lock, until, [&] {
    for (const Capture& c : d.captures) {
      if (c.attachment > attachedBefore_) {
        if (c.tries == 0) return false;
        continue;
      }
      const auto w = std::find_if(waited_.begin(), waited_.end(),
                                  [&](const Waited& a) { return a.attachment == c.attachment; });
      if (w != waited_.end() && c.tries <= w->tries) return false;
    }
    return true;
  });
  pictured_ = !d.captures.empty();
  for (const Capture& c : d.captures)
    if (c.pictureNs > startNs_) firstPictureNs_ = std::max(firstPictureNs_, c.pictureNs);
}

void RecordingStart::WaitUntilDrawn(std::chrono::milliseconds limit) {
  // The first frame to begin now uploads the new pictures; the next begins once it is drawn.
  if (pictured_) AwaitTwoFrames(Clock::now() + limit);
}

RecordingStart::~RecordingStart() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  --d.starting;
}

}  // namespace capture_demand
