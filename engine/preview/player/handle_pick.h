#pragma once
// The search for the handle of a selected scene item under a scene point: the eight handles of
// each selected item (and of the items of groups that are not selected themselves) are measured
// against the point; the nearest within the radius wins, a later item over an earlier one.
//
// Threading: user-interface thread; the items are read, never changed.
#include <graphics/matrix4.h>
#include <obs.h>

#include <map>
#include <string>

#include "engine/preview/geometry/preview_geometry.h"
#include "engine/preview/player/SceneItemRef.h"

struct HandlePick {
  std::map<std::string, bool> unselectable;  // names whose handles are never picked
  const vec3* point = nullptr;               // scene coordinates, z = 0
  float radius = 0.0f;                       // scene units
  matrix4 parentTransform;                   // identity at the top level
  SceneItemRef item;
  HandleFlags handle = kHandleNone;
};

// Scene-item enumeration callback; `param` is the HandlePick. Always goes on.
bool PickHandleInItem(obs_scene_t* scene, obs_sceneitem_t* item, void* param);

// The name of the item's source; empty when it has none.
std::string GetItemSourceName(obs_sceneitem_t* item);
