#include "modes/builders/CModeBuilderVarious.h"

#include "app/paths/app_data_files.h"
#include "app/settings/CFileSetting.h"
#include "engine/enum/monitor_enum.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/screen/CScreenCapture.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/canvas_size.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/screen_layout.h"

namespace {

MonitorTable CurrentMonitors() {
  if (CObsEngine::GetInstance()->initState != CObsEngine::kBuilt) return {};
  return ParseObsMonitorList(nullptr);
}

}  // namespace

CModeBuilderVarious::CModeBuilderVarious() { ComputeCanvasSize(); }

void CModeBuilderVarious::ComputeCanvasSize() {
  const MonitorTable monitors = CurrentMonitors();
  if (monitors.empty()) return;
  const ScreenLayout layout = PlaceScreens(monitors);
  canvasWidth_ = layout.width;
  canvasHeight_ = layout.height;
}

int CModeBuilderVarious::GetModeType() { return ModeVarious; }

int CModeBuilderVarious::Build(CMemoTask* memo) {
  if (!EnsureRecTask()) return 1;
  const MonitorTable monitors = CurrentMonitors();
  const ScreenLayout layout = PlaceScreens(monitors);
  if (memo) {
    IModeBuilderBase::Build(memo);
  } else {
    for (const auto& [index, place] : layout.placements) {
      if (auto* source = dynamic_cast<IRecSrcMonitor*>(task_->AddSourceOfType(RecSrcMonitor))) {
        source->SetMonitor(index);
      }
    }
  }
  Host()->ApplyAudioDeviceSettings(task_);
  for (IRecSrc* source : task_->GetSourcesByType(RecSrcMonitor)) {
    auto* monitor = dynamic_cast<IRecSrcMonitor*>(source);
    if (!monitor) continue;
    const auto place = layout.placements.find(monitor->GetMonitor());
    const bool known = place != layout.placements.end();
    task_->SetPosition(monitor->GetName(), known ? place->second.left : 0, known ? place->second.top : 0);
  }
  // The monitors may have changed since the builder was made: the canvas follows them.
  if (!monitors.empty()) {
    canvasWidth_ = layout.width;
    canvasHeight_ = layout.height;
  }
  ResizeCanvas(0, 0);
  return 1;
}

int CModeBuilderVarious::ResizeCanvas(int width, int height) {
  if (width < 1 || height < 1) {
    if (canvasWidth_ < 1 || canvasHeight_ < 1) ComputeCanvasSize();
    width = canvasWidth_;
    height = canvasHeight_;
  }
  canvasWidth_ = width;
  canvasHeight_ = height;
  return ApplyCanvasSize(width, height);
}

RECT CModeBuilderVarious::GetCaptureRect(const MonitorTable& monitors) { return UnionOfMonitors(monitors); }

void CModeBuilderVarious::TakeScreenshot() {
  IModeHost* host = Host();
  const CFileSetting* setting = host->GetSetting();
  const std::wstring file = MakeScreenshotFileName(setting->outDir, setting->imageFormat.name);
  CScreenCapture capture;
  capture.SetTarget(nullptr);
  capture.SaveToFile(file);
  const RECT all = CScreenCapture::GetTargetRect(nullptr);
  host->Flash(all.left, all.top, all.right, all.bottom);
}
