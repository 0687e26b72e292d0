#include "modes/camera/CTaskActiveCamera.h"

#include <mutex>
#include <utility>

#include "engine/sources/IRecSrcDShow.h"
#include "foundation/globals/process_globals.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/camera/camera_task_counters.h"

CTaskActiveCamera::CTaskActiveCamera(std::string key, bool activate) : key_(std::move(key)), activate_(activate) {
  CameraTaskBorn(kCameraActivation);
}

CTaskActiveCamera::~CTaskActiveCamera() { CameraTaskGone(kCameraActivation); }

bool CTaskActiveCamera::Run() {
  std::lock_guard lock(g_cameraMutex);
  CameraSourceMap& registry = CameraSourceRegistryLocked();
  const auto found = registry.find(key_);
  if (found == registry.end()) return false;
  auto* camera = dynamic_cast<IRecSrcDShow*>(found->second);
  if (!activate_) {
    if (camera) camera->SetActive(false);
    return false;
  }
  bool alreadyOn = false;
  for (const auto& [name, source] : registry) {
    auto* other = dynamic_cast<IRecSrcDShow*>(source);
    if (!other) continue;
    if (other == camera) {
      alreadyOn = other->GetActive();
    } else {
      other->SetActive(false);
    }
  }
  // Switching an active device on again would restart its stream for nothing.
  if (camera && !alreadyOn) camera->SetActive(true);
  return true;
}
