#include "platform/capture/canvas_copy.h"

#include <graphics/matrix4.h>

#include <algorithm>
#include <cmath>

namespace {

bool IsWhole(float v) { return std::nearbyint(v) == v; }

// The world matrix moves by whole pixels and neither scales, turns nor mirrors.
bool WholePixelShift(const matrix4& m, int* dx, int* dy) {
  const bool linearPartIsIdentity = m.x.x == 1.0f && m.x.y == 0.0f && m.x.z == 0.0f && m.y.x == 0.0f &&
                                    m.y.y == 1.0f && m.y.z == 0.0f && m.z.x == 0.0f && m.z.y == 0.0f &&
                                    m.z.z == 1.0f;
  if (!linearPartIsIdentity || !IsWhole(m.t.x) || !IsWhole(m.t.y)) return false;
  *dx = static_cast<int>(m.t.x);
  *dy = static_cast<int>(m.t.y);
  return true;
}

}  // namespace

bool CopyOntoMainCanvas(gs_texture_t* texture) {
  gs_texture_t* target = gs_get_render_target();
  // libobs draws the main canvas with a projection of the canvas's own size; other targets
  // (an item's crop, a filter, a test's read-back) may project any rectangle onto theirs.
  if (!target || target != obs_get_main_texture()) return false;
  if (gs_texture_get_color_format(target) != gs_texture_get_color_format(texture)) return false;
  const int canvasWidth = static_cast<int>(gs_texture_get_width(target));
  const int canvasHeight = static_cast<int>(gs_texture_get_height(target));
  gs_rect viewport{};
  gs_get_viewport(&viewport);
  if (viewport.x != 0 || viewport.y != 0 || viewport.cx != canvasWidth || viewport.cy != canvasHeight) return false;
  matrix4 world{};
  gs_matrix_get(&world);
  int dx = 0, dy = 0;
  if (!WholePixelShift(world, &dx, &dy)) return false;

  const int left = std::max(dx, 0), top = std::max(dy, 0);
  const int right = std::min(dx + static_cast<int>(gs_texture_get_width(texture)), canvasWidth);
  const int bottom = std::min(dy + static_cast<int>(gs_texture_get_height(texture)), canvasHeight);
  if (right <= left || bottom <= top) return true;
  gs_copy_texture_region(target, static_cast<uint32_t>(left), static_cast<uint32_t>(top), texture,
                         static_cast<uint32_t>(left - dx), static_cast<uint32_t>(top - dy),
                         static_cast<uint32_t>(right - left), static_cast<uint32_t>(bottom - top));
  return true;
}
