#include "engine/preview/player/selection_drawing.h"

#include "engine/preview/geometry/preview_geometry.h"

namespace {

// Inward direction of a band along a vertical or horizontal edge: +1 on the low side, -1 on the
// high side, 0 along the other axis.
float Inward(float a, float b) {
  if (a != b) return 0.0f;
  return a < 0.5f ? 1.0f : -1.0f;
}

void DrawStrip(gs_vertbuffer_t* vb) {
  gs_load_vertexbuffer(vb);
  gs_draw(GS_TRISTRIP, 0, 0);
  gs_vertexbuffer_destroy(vb);
}

}  // namespace

void DrawEdgeBand(float x1, float y1, float x2, float y2, float thickness, float scaleX, float scaleY) {
  const float ox = thickness / scaleX * Inward(x1, x2);
  const float oy = thickness / scaleY * Inward(y1, y2);
  gs_render_start(true);
  gs_vertex2f(x1, y1);
  gs_vertex2f(x1 + ox, y1 + oy);
  gs_vertex2f(x2 + ox, y2 + oy);
  gs_vertex2f(x2, y2);
  gs_vertex2f(x1, y1);
  DrawStrip(gs_render_save());
}

void DrawFrameBands(float thickness, float scaleX, float scaleY) {
  const float tx = thickness / scaleX;
  const float ty = thickness / scaleY;
  const float points[][2] = {
      {0, 0}, {tx, 0},     {tx, 1},     {0, 1},     {0, 0},      // left
      {0, 1}, {0, 1 - ty}, {1, 1 - ty}, {1, 1},     {0, 1},      // bottom
      {1, 1}, {1 - tx, 1}, {1 - tx, 0}, {1, 0},     {1, 1},      // right
      {1, 0}, {1, ty},     {0, ty},     {0, 0},     {1, 0},      // top
  };
  gs_render_start(true);
  for (const auto& p : points) gs_vertex2f(p[0], p[1]);
  DrawStrip(gs_render_save());
}

void DrawHandleBox(float x, float y) {
  matrix4 current;
  gs_matrix_get(&current);
  vec3 pos;
  vec3_set(&pos, x, y, 0.0f);
  vec3_transform(&pos, &pos, &current);
  gs_matrix_push();
  gs_matrix_identity();
  gs_matrix_translate(&pos);
  gs_matrix_translate3f(-kHandleSize / 2, -kHandleSize / 2, 0.0f);
  gs_matrix_scale3f(kHandleSize, kHandleSize, 1.0f);
  gs_draw(GS_TRISTRIP, 0, 0);
  gs_matrix_pop();
}

gs_vertbuffer_t* CreateUnitBoxBuffer() {
  gs_render_start(true);
  gs_vertex2f(0.0f, 0.0f);
  gs_vertex2f(0.0f, 1.0f);
  gs_vertex2f(1.0f, 1.0f);
  gs_vertex2f(1.0f, 0.0f);
  gs_vertex2f(0.0f, 0.0f);
  return gs_render_save();
}

bool ItemHasVideo(obs_sceneitem_t* item) {
  obs_source_t* source = obs_sceneitem_get_source(item);
  return source && (obs_source_get_output_flags(source) & OBS_SOURCE_VIDEO) != 0;
}

bool HasAnyCrop(const obs_sceneitem_crop& crop) {
  return crop.left > 0 || crop.top > 0 || crop.right > 0 || crop.bottom > 0;
}

bool HasInvertibleBox(obs_sceneitem_t* item) {
  matrix4 box;
  matrix4 inverse;
  obs_sceneitem_get_box_transform(item, &box);
  matrix4_inv(&inverse, &box);
  const float corners[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (const auto& c : corners) {
    vec3 v;
    vec3_set(&v, c[0], c[1], 0.0f);
    vec3_transform(&v, &v, &box);
    vec3_transform(&v, &v, &inverse);
    if (!NearlyEqual(v.x, c[0], kUnitBoxTolerance) || !NearlyEqual(v.y, c[1], kUnitBoxTolerance)) return false;
  }
  return true;
}
