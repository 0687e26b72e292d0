#include "modes/camera/CTaskGenerateCameraDevs.h"

#include <utility>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/RecSrcType.h"
#include "modes/camera/camera_completion.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_task_counters.h"

CTaskGenerateCameraDevs::CTaskGenerateCameraDevs(CMgrMainThreadTask* owner, MainThreadFunction callback)
    : owner_(owner), callback_(std::move(callback)) {
  CameraTaskBorn(kCameraDeviceLoad);
}

// Counted out before the callback is posted, so that the callback sees no load alive.
CTaskGenerateCameraDevs::~CTaskGenerateCameraDevs() {
  CameraTaskGone(kCameraDeviceLoad);
  PostCameraCompletion(owner_, callback_);
}

bool CTaskGenerateCameraDevs::Run() {
  CObsEngine* engine = CObsEngine::GetInstance();
  IRecSrc* temporary = engine->CreateSource(RecSrcDShow);
  // Without a running engine there is nothing to ask, and the tables stay as they are.
  if (auto* camera = dynamic_cast<IRecSrcDShow*>(temporary)) {
    const CameraDeviceList devices = camera->GetVideoDeviceList();
    ReplaceCameraDevices(devices);
    for (const auto& [name, id] : devices) {
      camera->SetVideoDeviceId(id);
      SetCameraResolutions(id, camera->GetResolutionList());
      camera->SetActive(false);
    }
  }
  engine->DestroySource(&temporary);
  return true;
}
