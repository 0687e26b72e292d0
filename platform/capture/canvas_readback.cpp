#include "platform/capture/canvas_readback.h"

#include <obs.h>

#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/capture/capture_sources.h"
#include "platform/capture/obs_refs.h"
#include "platform/capture/render_target_read.h"
#include "platform/capture/source_info.h"

namespace {

constexpr char kCanvasReadbackId[] = "velmaris_canvas_readback";
// Drawn after every channel a picture is put on.
constexpr std::uint32_t kReadbackChannel = MAX_CHANNELS - 1;
// libobs hands a frame to its outputs one frame after drawing it, and the output's thread may take
// it a few frames later still.
constexpr std::size_t kKeptPictures = 4;

struct Slot {
  std::vector<std::uint8_t> rgba;
  int width = 0;
  int height = 0;
  std::uint64_t frameTimeNs = 0;
  bool filled = false;   // holds a whole picture
  bool writing = false;  // the graphics thread reads the canvas into it
  int users = 0;         // readers using its picture now
};

struct Pictures {
  std::mutex mutex;
  std::array<Slot, kKeptPictures> slots;
  int readers = 0;
};

Pictures& Kept() {
  static Pictures pictures;
  return pictures;
}

// A slot the next picture may go into: an empty one, else the one of the oldest frame; none while
// every slot is in use.
Slot* SlotToFill(Pictures& p) {
  Slot* chosen = nullptr;
  for (Slot& s : p.slots) {
    if (s.users > 0 || s.writing) continue;
    if (!s.filled) return &s;
    if (!chosen || s.frameTimeNs < chosen->frameTimeNs) chosen = &s;
  }
  return chosen;
}

void ReadCanvas() {
  gs_texture_t* canvas = obs_get_main_texture();
  // Only the main view's drawing of the canvas: no other target holds the picture recorded.
  if (!canvas || gs_get_render_target() != canvas) return;
  const int width = static_cast<int>(gs_texture_get_width(canvas));
  const int height = static_cast<int>(gs_texture_get_height(canvas));
  Pictures& p = Kept();
  Slot* slot = nullptr;
  {
    std::lock_guard lock(p.mutex);
    if (p.readers == 0 || !(slot = SlotToFill(p))) return;
    slot->filled = false;
    slot->writing = true;
  }
  slot->rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  ReadRenderTargetRgba(width, height, slot->rgba.data());
  std::lock_guard lock(p.mutex);
  slot->writing = false;
  // The last reader went while the canvas was read: the picture is nobody's.
  if (p.readers == 0) {
    std::vector<std::uint8_t>().swap(slot->rgba);
    return;
  }
  slot->width = width;
  slot->height = height;
  slot->frameTimeNs = obs_get_video_frame_time();
  slot->filled = true;
}

class CanvasReadbackSource {
 public:
  static constexpr char kName[] = "Canvas read-back";
  static void Defaults(obs_data_t*) {}
  static obs_properties_t* Properties() { return obs_properties_create(); }
  CanvasReadbackSource(obs_source_t*, obs_data_t*) {}
  void Update(obs_data_t*) {}
  void Render() { ReadCanvas(); }
  // It draws nothing.
  std::uint32_t Width() const { return 0; }
  std::uint32_t Height() const { return 0; }
};

// The read-back source on its channel; libobs drops it with its other channels when it shuts down.
void EnsureReadbackSource() {
  ObsSourceRef current(obs_get_output_source(kReadbackChannel));
  if (current && std::strcmp(obs_source_get_id(current.get()), kCanvasReadbackId) == 0) return;
  ObsSourceRef source(obs_source_create_private(kCanvasReadbackId, "canvas read-back", nullptr));
  if (source) obs_set_output_source(kReadbackChannel, source.get());
}

}  // namespace

const obs_source_info canvas_readback_info =
    MakeSourceInfo<CanvasReadbackSource>(kCanvasReadbackId, OBS_SOURCE_VIDEO | OBS_SOURCE_DO_NOT_DUPLICATE);

CanvasReader::CanvasReader() {
  EnsureReadbackSource();
  Pictures& p = Kept();
  std::lock_guard lock(p.mutex);
  ++p.readers;
  reading_ = true;
}

CanvasReader::~CanvasReader() { StopReading(); }

void CanvasReader::StopReading() {
  Pictures& p = Kept();
  std::lock_guard lock(p.mutex);
  if (!reading_) return;
  reading_ = false;
  if (--p.readers > 0) return;
  // The pictures of a recording are not the next one's, and a 4K canvas keeps over 100 MiB.
  for (Slot& s : p.slots) {
    if (s.writing || s.users > 0) continue;
    s.filled = false;
    std::vector<std::uint8_t>().swap(s.rgba);
  }
}

bool CanvasReader::Use(std::uint64_t frameTimeNs, const std::function<void(const CanvasPicture&)>& use) const {
  Pictures& p = Kept();
  Slot* chosen = nullptr;
  {
    std::lock_guard lock(p.mutex);
    Slot* oldest = nullptr;
    for (Slot& s : p.slots) {
      if (!s.filled) continue;
      if (!oldest || s.frameTimeNs < oldest->frameTimeNs) oldest = &s;
      if (s.frameTimeNs <= frameTimeNs && (!chosen || s.frameTimeNs > chosen->frameTimeNs)) chosen = &s;
    }
    if (!chosen) chosen = oldest;
    if (!chosen) return false;
    ++chosen->users;
  }
  use(CanvasPicture{chosen->rgba.data(), chosen->width, chosen->height, chosen->frameTimeNs});
  std::lock_guard lock(p.mutex);
  --chosen->users;
  return true;
}
