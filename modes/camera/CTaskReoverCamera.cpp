#include "modes/camera/CTaskReoverCamera.h"

#include <utility>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "modes/camera/camera_completion.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/camera/camera_task_counters.h"

CTaskReoverCamera::CTaskReoverCamera(CameraRecoveryTarget* builder, ICameraMemo* memo, CMgrMainThreadTask* owner,
                                     MainThreadFunction callback)
    : builder_(builder), memo_(memo), owner_(owner), callback_(std::move(callback)) {
  CameraTaskBorn(kCameraRecovery);
}

CTaskReoverCamera::~CTaskReoverCamera() {
  CameraTaskGone(kCameraRecovery);
  PostCameraCompletion(owner_, callback_);
}

bool CTaskReoverCamera::Run() {
  IRecSrcDShow* camera = builder_->GetPendingCamera();
  if (!camera) {
    IRecSrc* made = CObsEngine::GetInstance()->CreateSource(RecSrcDShow);
    camera = dynamic_cast<IRecSrcDShow*>(made);
    if (!camera) {  // no running engine: the builder stays without a camera
      CObsEngine::GetInstance()->DestroySource(&made);
      return false;
    }
    builder_->SetPendingCamera(camera);
    RegisterCameraSource(camera, true);
  }
  if (memo_) memo_->Apply(nullptr, camera);
  return false;
}
