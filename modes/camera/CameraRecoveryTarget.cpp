#include "modes/camera/CameraRecoveryTarget.h"

#include "modes/camera/CameraTaskRunner.h"

CameraRecoveryTarget::CameraRecoveryTarget() : alive_(std::make_shared<int>(0)) {}

CameraRecoveryTarget::~CameraRecoveryTarget() { EndCameraRecovery(); }

void CameraRecoveryTarget::EndCameraRecovery() {
  if (!alive_) return;
  GetSharedMainThreadTask().pool.JoinWorkers();
  alive_.reset();
}

IRecSrcDShow* CameraRecoveryTarget::GetPendingCamera() {
  std::lock_guard lock(cameraLock_);
  return camera_;
}

void CameraRecoveryTarget::SetPendingCamera(IRecSrcDShow* camera) {
  std::lock_guard lock(cameraLock_);
  camera_ = camera;
}
