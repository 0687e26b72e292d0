#include "platform/capture/sink_monitor_hold.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/capture/pulse_record_stream.h"

namespace sink_monitor_hold {
namespace {

constexpr char kClientName[] = "Velmaris";
constexpr char kStreamName[] = "ready to record";
constexpr char kThreadName[] = "sound-hold";
constexpr char kDefaultMonitor[] = "@DEFAULT_MONITOR@";
// The sink's blocks while it is held: short enough that a recording's stream hears the sound
// within the start's other waits, long enough that the reads cost nearly nothing at rest.
constexpr std::uint32_t kBlockMs = 50;
constexpr pa_sample_spec kSpec{PA_SAMPLE_FLOAT32LE, 48000, 2};
constexpr auto kRetryPeriod = std::chrono::seconds(1);

struct Hold {
  std::mutex mutex;
  std::condition_variable changed;
  bool running = false;                  // guarded by mutex, as the fields below
  std::string monitor = kDefaultMonitor;
  std::uint64_t followed = 0;            // raised at each change of monitor
  std::thread thread;                    // started and joined under startStop
  std::mutex startStop;
};

// Never destroyed: a process that leaves without End must not find a joinable thread in it.
Hold& State() {
  static Hold& hold = *new Hold;
  return hold;
}

std::uint32_t BlockBytes() { return static_cast<std::uint32_t>(pa_usec_to_bytes(kBlockMs * 1000, &kSpec)); }

bool Running(Hold& h) {
  std::lock_guard lock(h.mutex);
  return h.running;
}

// Every wait on the server ends within a poll step of End, or of a Follow while reading, so End
// returns at once even from a server that stopped answering.
std::unique_ptr<PulseRecordStream> Open(Hold& h, const std::string& monitor) {
  const auto unset = static_cast<std::uint32_t>(-1);
  const pa_buffer_attr attr{unset, unset, unset, unset, BlockBytes()};
  auto stream = std::make_unique<PulseRecordStream>();
  if (!stream->Open(kClientName, monitor, kStreamName, kSpec, attr, [&h] { return Running(h); })) return nullptr;
  return stream;
}

void Run() {
  pthread_setname_np(pthread_self(), kThreadName);
  Hold& h = State();
  std::vector<std::uint8_t> block(BlockBytes());
  std::unique_ptr<PulseRecordStream> stream;
  std::uint64_t held = 0;  // the `followed` the stream was opened for
  const auto holding = [&h, &held] {
    std::lock_guard lock(h.mutex);
    return h.running && h.followed == held;
  };
  std::unique_lock lock(h.mutex);
  while (h.running) {
    if (!stream || held != h.followed) {
      held = h.followed;
      const std::string monitor = h.monitor;
      lock.unlock();
      // The new stream first: while the old one goes, the sink would post its long blocks again.
      std::unique_ptr<PulseRecordStream> opened = Open(h, monitor);
      stream = std::move(opened);
      lock.lock();
      if (!stream) {
        h.changed.wait_for(lock, kRetryPeriod, [&] { return !h.running; });
        continue;
      }
    }
    lock.unlock();
    if (!stream->Read(block.data(), block.size(), holding)) {
      lock.lock();
      // Left for a new monitor or for End: not a failure of the server.
      if (!h.running || held != h.followed) continue;
      stream.reset();
      h.changed.wait_for(lock, kRetryPeriod, [&] { return !h.running; });
      continue;
    }
    lock.lock();
  }
  lock.unlock();
  stream.reset();
}

}  // namespace

void Begin() {
  Hold& h = State();
  std::lock_guard starting(h.startStop);
  {
    std::lock_guard lock(h.mutex);
    if (h.running) return;
    h.running = true;
  }
  h.thread = std::thread(Run);
}

void Follow(const std::string& monitor) {
  Hold& h = State();
  std::lock_guard lock(h.mutex);
  if (monitor == h.monitor) return;
  h.monitor = monitor;
  ++h.followed;
  h.changed.notify_all();
}

void End() {
  Hold& h = State();
  std::lock_guard stopping(h.startStop);
  {
    std::lock_guard lock(h.mutex);
    if (!h.running) return;
    h.running = false;
    h.changed.notify_all();
  }
  h.thread.join();
}

}  // namespace sink_monitor_hold
