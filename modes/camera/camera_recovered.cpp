#include "modes/camera/camera_recovered.h"

#include "engine/task/IRecTask.h"
#include "modes/camera/camera_main_wnd.h"
#include "platform/win32/core/windows.h"

int OnCameraRecovered(CameraRecoveryTarget& builder) {
  ICameraMemo* memo = builder.GetCameraMemo();
  if (IRecSrcDShow* camera = builder.GetPendingCamera()) {
    IRecTask* task = builder.GetRecTask();
    if (task) task->AddSource(camera);
    if (memo) {
      memo->ApplyTransform(task, camera);
    } else {
      camera->SetVideoDeviceId("");
    }
  }
  if (HWND mainWnd = GetCameraMainWnd()) PostMessageW(mainWnd, WM_REFRESH_MODE_VIEW, 0, 0);
  return 0;
}
