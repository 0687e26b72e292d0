#include "modes/camera/camera_source_registry.h"

#include <mutex>

#include "foundation/globals/process_globals.h"

namespace {
CameraSourceMap CameraSourceRegistry;
}

CameraSourceMap& CameraSourceRegistryLocked() { return CameraSourceRegistry; }

bool RegisterCameraSource(IRecSrc* source, bool add) {
  if (!source) return false;
  std::lock_guard lock(g_cameraMutex);
  if (add) {
    CameraSourceRegistry[source->GetName()] = source;
  } else {
    CameraSourceRegistry.erase(source->GetName());
  }
  return add;
}

CameraSourceMap GetCameraSourceRegistry() {
  std::lock_guard lock(g_cameraMutex);
  return CameraSourceRegistry;
}
