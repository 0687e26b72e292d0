#include "platform/capture/sound_start.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace sound_start {
namespace {

enum class Stream { Opening, None, Delivering };

struct Capture {
  const void* name;
  obs_source_t* source;
  std::string device;
  Stream stream;
};

struct Captures {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Capture> list;  // guarded by mutex
};

Captures& State() {
  static Captures captures;
  return captures;
}

void SetStream(const void* capture, Stream stream) {
  Captures& c = State();
  std::lock_guard lock(c.mutex);
  for (Capture& entry : c.list)
    if (entry.name == capture) entry.stream = stream;
  c.changed.notify_all();
}

// Reads libobs's count of the source's activations; the capture, which owns the source's data,
// is attached as long as the source exists.
std::vector<std::string> SilentLocked(const Captures& c) {
  std::vector<std::string> silent;
  for (const Capture& entry : c.list)
    if (entry.stream == Stream::Opening && obs_source_active(entry.source)) silent.push_back(entry.device);
  return silent;
}

}  // namespace

void Attach(const void* capture, obs_source_t* source, const std::string& device) {
  Captures& c = State();
  std::lock_guard lock(c.mutex);
  c.list.push_back({capture, source, device, Stream::Opening});
  c.changed.notify_all();
}

void Detach(const void* capture) {
  Captures& c = State();
  std::lock_guard lock(c.mutex);
  std::erase_if(c.list, [capture](const Capture& entry) { return entry.name == capture; });
  c.changed.notify_all();
}

void NoteOpening(const void* capture) { SetStream(capture, Stream::Opening); }
void NoteNoStream(const void* capture) { SetStream(capture, Stream::None); }
void NoteFirstBlock(const void* capture) { SetStream(capture, Stream::Delivering); }

std::vector<std::string> WaitForFirstSound(std::chrono::milliseconds limit) {
  Captures& c = State();
  std::unique_lock lock(c.mutex);
  c.changed.wait_for(lock, limit, [&] { return SilentLocked(c).empty(); });
  return SilentLocked(c);
}

}  // namespace sound_start
