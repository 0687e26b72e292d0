#include "ui/camera/CTaskInitData.h"

#include <memory>

#include "engine/sources/IRecSrcDShow.h"
#include "platform/win32/core/windows.h"

CTaskInitData::CTaskInitData(IRecSrcDShow* source, HWND dialog) : source_(source), dialog_(dialog) {}

bool CTaskInitData::Run() {
  auto record = std::make_unique<CameraListRecord>();
  if (source_) {
    record->devices = source_->GetVideoDeviceList();
    record->resolutions = source_->GetResolutionList();
    record->deviceId = source_->GetVideoDeviceId();
    record->resolution = source_->GetResolution();
  }
  if (IsWindow(dialog_) && PostMessageW(dialog_, WM_CAMERA_LIST_READY, 0, reinterpret_cast<LPARAM>(record.get())))
    record.release();
  return true;
}
