#include "engine/preview/player/handle_pick.h"

namespace {

struct HandlePosition {
  float x;
  float y;
  HandleFlags flags;
};

// In the order they are tested; a later handle wins only when strictly nearer.
constexpr HandlePosition kHandles[] = {
    {0.0f, 0.0f, kHandleLeft | kHandleTop},    {0.5f, 0.0f, kHandleTop},
    {1.0f, 0.0f, kHandleRight | kHandleTop},   {0.0f, 0.5f, kHandleLeft},
    {1.0f, 0.5f, kHandleRight},                {0.0f, 1.0f, kHandleLeft | kHandleBottom},
    {0.5f, 1.0f, kHandleBottom},               {1.0f, 1.0f, kHandleRight | kHandleBottom},
};

void TestHandleDistance(const HandlePosition& handle, obs_sceneitem_t* item, const matrix4& boxTransform,
                        HandlePick& pick, float& nearest) {
  if (pick.unselectable.count(GetItemSourceName(item))) return;
  vec3 pos;
  vec3_set(&pos, handle.x, handle.y, 0.0f);
  vec3_transform(&pos, &pos, &boxTransform);
  vec3_transform(&pos, &pos, &pick.parentTransform);
  float distance = vec3_dist(&pos, pick.point);
  if (distance < pick.radius && distance < nearest) {
    nearest = distance;
    pick.item.Take(item);
    pick.handle = handle.flags;
  }
}

}  // namespace

std::string GetItemSourceName(obs_sceneitem_t* item) {
  obs_source_t* source = item ? obs_sceneitem_get_source(item) : nullptr;
  const char* name = source ? obs_source_get_name(source) : nullptr;
  return name ? std::string(name) : std::string();
}

bool PickHandleInItem(obs_scene_t*, obs_sceneitem_t* item, void* param) {
  auto* pick = static_cast<HandlePick*>(param);
  if (obs_sceneitem_selected(item)) {
    matrix4 box;
    obs_sceneitem_get_box_transform(item, &box);
    float nearest = pick->radius;
    for (const HandlePosition& handle : kHandles) TestHandleDistance(handle, item, box, *pick, nearest);
  } else if (obs_sceneitem_is_group(item)) {
    HandlePick nested;
    nested.point = pick->point;
    nested.radius = pick->radius;
    obs_sceneitem_get_draw_transform(item, &nested.parentTransform);
    nested.item.Take(pick->item.get());
    nested.handle = pick->handle;
    obs_sceneitem_group_enum_items(item, PickHandleInItem, &nested);
    pick->item.Take(nested.item.get());
    pick->handle = nested.handle;
  }
  return true;
}
