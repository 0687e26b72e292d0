#include "modes/camera/camera_task_counters.h"

#include <atomic>

namespace {

std::atomic<int> g_loads{0};
std::atomic<int> g_recoveries{0};
std::atomic<int> g_activations{0};

std::atomic<int>& CounterOf(CameraTaskKind kind) {
  switch (kind) {
    case kCameraDeviceLoad:
      return g_loads;
    case kCameraRecovery:
      return g_recoveries;
    case kCameraActivation:
      break;
  }
  return g_activations;
}

}  // namespace

void CameraTaskBorn(CameraTaskKind kind) { ++CounterOf(kind); }
void CameraTaskGone(CameraTaskKind kind) { --CounterOf(kind); }

int GetCameraTaskCount() { return g_loads + g_recoveries + g_activations; }

int GetCameraTaskKinds() {
  return (g_loads > 0 ? kCameraDeviceLoad : 0) | (g_recoveries > 0 ? kCameraRecovery : 0) |
         (g_activations > 0 ? kCameraActivation : 0);
}
