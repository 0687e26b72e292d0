#include "modes/builders/CModeBuilderDshow.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "app/helpers/text_conversions.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/canvas_size.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_main_wnd.h"
#include "modes/camera/camera_source_registry.h"
#include "modes/camera/camera_task_counters.h"
#include "modes/memo/MemoType.h"
#include "platform/win32/core/windows.h"

namespace {

constexpr int kOrderBottom = 3;

}  // namespace

ICameraMemo* AsCameraMemo(const MemoPtr& memo) { return dynamic_cast<ICameraMemo*>(memo.get()); }

CModeBuilderDshow::CModeBuilderDshow() { memoTypeFilter_.emplace(MemoDshow, std::vector<MemoPtr>{}); }

CModeBuilderDshow::~CModeBuilderDshow() {
  EndCameraRecovery();
  if (IRecSrcDShow* camera = GetPendingCamera()) {
    RegisterCameraSource(camera, false);
    // A camera whose completion never ran is in no scene, which would otherwise take it along.
    if (!task_ || task_->GetSource(camera->GetName()) != camera) {
      IRecSrc* orphan = camera;
      CObsEngine::GetInstance()->DestroySource(&orphan);
    }
  }
  if (preview_ && IsWindow(preview_)) PostMessageW(preview_, WM_CLOSE, 0, 0);
  preview_ = nullptr;
}

int CModeBuilderDshow::GetModeType() { return ModeDshow; }

// ---- the camera coming back ----

MemoPtr CModeBuilderDshow::SavedDeviceMemo() const {
  const auto it = memoTypeFilter_.find(MemoDshow);
  return it == memoTypeFilter_.end() || it->second.empty() ? nullptr : it->second.front();
}

ICameraMemo* CModeBuilderDshow::GetCameraMemo() { return AsCameraMemo(SavedDeviceMemo()); }

int CModeBuilderDshow::Build(CMemoTask* memo) {
  EnsureRecTask();
  // The memo part clears the scene; the camera is the worker's to give back, so it stays alive.
  IRecSrcDShow* camera = GetPendingCamera();
  if (memo && task_ && camera && task_->GetSource(camera->GetName()) == camera)
    task_->DetachSource(camera->GetName(), false);
  const int result = IModeBuilderBase::Build(memo);
  RecoverCamera(SavedDeviceMemo());
  ResizeCanvas(0, 0);
  return result;
}

void CModeBuilderDshow::RecoverCamera(MemoPtr saved) {
  GetSharedMainThreadTask().RecoverCameraSource(this, AsCameraMemo(saved), [this, saved](unsigned, unsigned, long) {
    PlaceRecoveredCamera(AsCameraMemo(saved));
    return 0;
  });
}

void CModeBuilderDshow::PlaceRecoveredCamera(ICameraMemo* memo) {
  IRecSrcDShow* camera = GetPendingCamera();
  if (camera && task_) {
    task_->AddSource(camera);
    task_->SetOrder(camera->GetName(), kOrderBottom);
    if (memo) memo->ApplyTransform(task_, camera);
  }
  if (HWND mainWnd = GetCameraMainWnd()) PostMessageW(mainWnd, WM_REFRESH_MODE_VIEW, 0, 0);
}

int CModeBuilderDshow::Save(pugi::xml_node parent) {
  GetSharedMainThreadTask().pool.JoinWorkers();
  if (IRecSrcDShow* camera = GetPendingCamera(); camera && task_) task_->AddSource(camera);
  return IModeBuilderBase::Save(parent);
}

// ---- canvas, device, options ----

int CModeBuilderDshow::ResizeCanvas(int width, int height) {
  IRecSrcDShow* camera = GetTaskDShowSource(task_);
  if (!camera) return 0;
  if (width < 1 || height < 1) {
    const RECT r = task_->GetSourceRect(camera->GetName());
    width = std::abs(r.right - r.left);
    height = std::abs(r.bottom - r.top);
  }
  std::tie(canvasWidth_, canvasHeight_) = SizeOrFallback(width, height);
  return ApplyCanvasSize(canvasWidth_, canvasHeight_);
}

int CModeBuilderDshow::SetDevice(std::wstring name) {
  IRecSrcDShow* camera = GetTaskDShowSource(task_);
  if (!camera) return kModeNothing;
  if (name.empty()) {
    camera->SetVideoDeviceId("");
    return kModeDone;
  }
  if (GetCameraTaskKinds() & kCameraDeviceLoad) return kModeNothing;
  CameraDeviceList devices;
  GetCameraDeviceMap(devices);
  const auto device = devices.find(WideToUtf8(name));
  if (device == devices.end()) return kModeNothing;
  CameraResolutionList resolutions;
  GetCameraResolutions(device->second, resolutions);
  std::string resolution = camera->GetResolution();
  // A device that lists no resolution leaves the current one in place.
  if (!resolutions.empty() && !resolutions.contains(resolution)) resolution = resolutions.begin()->second;
  camera->SetVideoDeviceId(device->second);
  camera->SetResolution(resolution);
  const std::string sourceName = camera->GetName();
  const RECT r = task_->GetSourceRect(sourceName);
  task_->MoveBy(sourceName, -std::min(r.left, r.right), -std::min(r.top, r.bottom));
  return kModeDone;
}

int CModeBuilderDshow::ShowOptions(int) { return task_ ? kModeDone : kModeNothing; }

// ---- the preview ----

int CModeBuilderDshow::ShowModeWindow(int, int show) {
  IModeHost* host = Host();
  if (!preview_) {
    preview_ = host->CreateDevicePreview();
    if (preview_) SendMessageW(preview_, WM_INITDIALOG, 0, 0);
  }
  if (!preview_) return show;
  host->ShowDevicePreview(preview_, show, show ? task_ : nullptr);
  if (!show) {
    PostMessageW(preview_, WM_CLOSE, 0, 0);
    preview_ = nullptr;
  }
  return show;
}
