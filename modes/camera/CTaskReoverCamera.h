#pragma once
// Gives a camera mode builder its camera source back: makes and registers one when the builder
// has none, then applies the builder's device memo to it; tells the user-interface thread when
// it is gone.
//
// Threading: Run on the camera worker; destroyed wherever the pool drops it. The builder waits
// for the camera worker before it goes (CameraRecoveryTarget::EndCameraRecovery), so the builder
// and its memo outlive Run.
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "foundation/tasks/ITask.h"
#include "modes/camera/CameraRecoveryTarget.h"
#include "modes/camera/ICameraMemo.h"

class CTaskReoverCamera : public ITask {
 public:
  CTaskReoverCamera(CameraRecoveryTarget* builder, ICameraMemo* memo, CMgrMainThreadTask* owner,
                    MainThreadFunction callback);
  ~CTaskReoverCamera() override;

  bool Run() override;
  bool Stop() override { return false; }

 private:
  CameraRecoveryTarget* builder_;
  ICameraMemo* memo_;  // may be null
  CMgrMainThreadTask* owner_;
  MainThreadFunction callback_;
};
