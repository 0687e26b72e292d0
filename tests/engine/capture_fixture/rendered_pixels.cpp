#include "tests/engine/capture_fixture/rendered_pixels.h"

#include <cstdlib>
#include <cstring>
#include <thread>

std::uint32_t RenderedPixels::Rgb(int x, int y) const {
  const std::uint8_t* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
  return (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
}

std::uint8_t RenderedPixels::Alpha(int x, int y) const {
  return bgra[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

namespace {

// Reads `texture` back through a staging surface; in the graphics context.
RenderedPixels ReadBack(gs_texture_t* texture) {
  RenderedPixels out;
  const auto width = gs_texture_get_width(texture), height = gs_texture_get_height(texture);
  gs_stagesurf_t* stage = gs_stagesurface_create(width, height, GS_BGRA);
  gs_stage_texture(stage, texture);
  uint8_t* data = nullptr;
  uint32_t linesize = 0;
  if (gs_stagesurface_map(stage, &data, &linesize)) {
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.bgra.resize(static_cast<size_t>(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
      std::memcpy(&out.bgra[static_cast<size_t>(y) * width * 4], data + static_cast<size_t>(y) * linesize,
                  static_cast<size_t>(width) * 4);
    gs_stagesurface_unmap(stage);
  }
  gs_stagesurface_destroy(stage);
  return out;
}

}  // namespace

RenderedPixels MainCanvasPixels() {
  RenderedPixels out;
  obs_enter_graphics();  // waits for the frame being drawn
  if (gs_texture_t* canvas = obs_get_main_texture()) out = ReadBack(canvas);
  obs_leave_graphics();
  return out;
}

RenderedPixels RenderSource(obs_source_t* source, int left, int top, int width, int height, int outWidth,
                            int outHeight) {
  RenderedPixels out;
  obs_enter_graphics();
  gs_texrender_t* texrender = gs_texrender_create(GS_BGRA, GS_ZS_NONE);
  if (gs_texrender_begin(texrender, static_cast<uint32_t>(outWidth), static_cast<uint32_t>(outHeight))) {
    vec4 clear;
    vec4_zero(&clear);
    gs_clear(GS_CLEAR_COLOR, &clear, 0.0f, 0);
    gs_ortho(static_cast<float>(left), static_cast<float>(left + width), static_cast<float>(top),
             static_cast<float>(top + height), -100.0f, 100.0f);
    gs_blend_state_push();
    gs_blend_function(GS_BLEND_ONE, GS_BLEND_ZERO);
    obs_source_video_render(source);
    gs_blend_state_pop();
    gs_texrender_end(texrender);
    out = ReadBack(gs_texrender_get_texture(texrender));
  }
  gs_texrender_destroy(texrender);
  obs_leave_graphics();
  return out;
}

RenderedPixels RenderUntil(const std::function<RenderedPixels()>& render,
                           const std::function<bool(const RenderedPixels&)>& accept, std::chrono::seconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  RenderedPixels last = render();
  while (!(last.width > 0 && accept(last)) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    last = render();
  }
  return last;
}

bool NearColor(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int ca = static_cast<int>((a >> shift) & 0xff), cb = static_cast<int>((b >> shift) & 0xff);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}
