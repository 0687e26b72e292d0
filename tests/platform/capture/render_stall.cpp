#include "tests/platform/capture/render_stall.h"

#include <obs-module.h>

#include <atomic>
#include <thread>

namespace {

constexpr char kStallId[] = "velmaris_test_render_stall";

struct Stall {
  std::atomic<int> nextMs{0};
};

const char* StallName(void*) { return "render stall"; }
void* CreateStall(obs_data_t*, obs_source_t*) { return new Stall; }
void DestroyStall(void* data) { delete static_cast<Stall*>(data); }
std::uint32_t Size(void*) { return 1; }
void Render(void*, gs_effect_t*) {}

void Tick(void* data, float) {
  const int ms = static_cast<Stall*>(data)->nextMs.exchange(0);
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

RenderStall::RenderStall() {
  obs_source_info info{};
  info.id = kStallId;
  info.type = OBS_SOURCE_TYPE_INPUT;
  info.output_flags = OBS_SOURCE_VIDEO;
  info.get_name = StallName;
  info.create = CreateStall;
  info.destroy = DestroyStall;
  info.get_width = Size;
  info.get_height = Size;
  info.video_render = Render;
  info.video_tick = Tick;
  obs_register_source(&info);
  source_ = obs_source_create_private(kStallId, "render stall", nullptr);
}

RenderStall::~RenderStall() { obs_source_release(source_); }

void RenderStall::Next(std::chrono::milliseconds length) {
  if (auto* stall = static_cast<Stall*>(obs_obj_get_data(source_))) stall->nextMs = static_cast<int>(length.count());
}
