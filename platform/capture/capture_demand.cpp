#include "platform/capture/capture_demand.h"

#include <obs.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace capture_demand {
namespace {

struct Demand {
  std::mutex mutex;
  std::condition_variable changed;
  int viewers = 0;                                      // guarded by mutex, as the fields below
  int starting = 0;                                     // outputs inside a RecordingStart
  std::uint64_t startSerial = 0;                        // raised at each RecordingStart
  std::vector<const std::atomic<std::uint64_t>*> grabs;  // the running capture threads' counts
};

Demand& State() {
  static Demand demand;
  return demand;
}

std::atomic<std::uint64_t> pictureSerial{0};

CapturePace PaceLocked(const Demand& d) {
  if (d.starting > 0 || obs_video_active()) return CapturePace::Recording;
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

void Attach(const std::atomic<std::uint64_t>* grabs) {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.grabs.push_back(grabs);
}

void Detach(const std::atomic<std::uint64_t>* grabs) {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  d.grabs.erase(std::remove(d.grabs.begin(), d.grabs.end(), grabs), d.grabs.end());
  d.changed.notify_all();  // a start waiting for this thread's picture waits no more for it
}

void NoteGrab() {
  pictureSerial.fetch_add(1);
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  if (d.starting > 0) d.changed.notify_all();
}

std::uint64_t PictureSerial() { return pictureSerial.load(); }

RecordingStart::RecordingStart() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  ++d.starting;
  ++d.startSerial;
  waited_ = d.grabs;
  for (const auto* grabs : waited_) before_.push_back(grabs->load());
  d.changed.notify_all();
}

void RecordingStart::WaitForPictures(std::chrono::milliseconds limit) {
  Demand& d = State();
  std::unique_lock<std::mutex> lock(d.mutex);
  // A count that left the list may be gone with its source: it is not read then.
  d.changed.wait_for(lock, limit, [&] {
    for (size_t i = 0; i < waited_.size(); ++i) {
      const bool attached = std::find(d.grabs.begin(), d.grabs.end(), waited_[i]) != d.grabs.end();
      if (attached && waited_[i]->load() <= before_[i]) return false;
    }
    return true;
  });
}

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

}  // namespace

void RecordingStart::WaitUntilDrawn(std::chrono::milliseconds limit) {
  if (waited_.empty()) return;
  FrameTicks ticks;
  obs_add_tick_callback(CountTick, &ticks);
  {
    // The first frame to begin now uploads the new pictures; the next begins once it is drawn.
    std::unique_lock<std::mutex> lock(ticks.mutex);
    ticks.ticked.wait_for(lock, limit, [&] { return ticks.count >= 2; });
  }
  // libobs calls the ticks under the lock this takes: none runs once it returns.
  obs_remove_tick_callback(CountTick, &ticks);
}

RecordingStart::~RecordingStart() {
  Demand& d = State();
  std::lock_guard<std::mutex> lock(d.mutex);
  --d.starting;
}

}  // namespace capture_demand
