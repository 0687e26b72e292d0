#pragma once
// The side of a camera mode builder that gets its camera source back from the camera worker: the
// builder's camera lock with the pending camera source it guards, its scene task, its saved
// device memo, and a token that expires when the builder goes, so that a completion callback
// that arrives later leaves it alone.
//
// Threading: the pending camera source may be read and set from any thread, under the camera
// lock. Everything else is user-interface thread only.
#include <memory>
#include <mutex>

#include "engine/sources/IRecSrcDShow.h"
#include "modes/camera/ICameraMemo.h"

class IRecTask;

class CameraRecoveryTarget {
 public:
  CameraRecoveryTarget();
  virtual ~CameraRecoveryTarget();
  CameraRecoveryTarget(const CameraRecoveryTarget&) = delete;
  CameraRecoveryTarget& operator=(const CameraRecoveryTarget&) = delete;

  virtual IRecTask* GetRecTask() = 0;
  // The builder's first saved memo of memo type 3 (camera); null when it has none.
  virtual ICameraMemo* GetCameraMemo() = 0;

  IRecSrcDShow* GetPendingCamera();
  void SetPendingCamera(IRecSrcDShow* camera);
  std::weak_ptr<void> GetAliveToken() const { return alive_; }

 protected:
  // The first thing a builder's destructor calls, while its memos and scene still exist: waits
  // until the camera tasks queued so far (which use them) have run, and expires the token.
  void EndCameraRecovery();

 private:
  std::mutex cameraLock_;
  IRecSrcDShow* camera_ = nullptr;  // not owned
  std::shared_ptr<void> alive_;
};
