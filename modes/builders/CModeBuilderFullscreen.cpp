#include "modes/builders/CModeBuilderFullscreen.h"

#include <tuple>

#include "app/paths/app_data_files.h"
#include "app/settings/CFileSetting.h"
#include "engine/enum/monitor_enum.h"
#include "engine/output/IRecOutput.h"
#include "engine/placement/source_placement.h"
#include "engine/sources/IRecSrcDShow.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/screen/CScreenCapture.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/canvas_size.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/own_windows.h"
#include "modes/builders/task_sources.h"

namespace {

const RECT* FindMonitor(const MonitorTable& monitors, IRecSrcMonitor* source) {
  if (!source) return nullptr;
  const auto it = monitors.find(source->GetMonitor());
  return it == monitors.end() ? nullptr : &it->second;
}

}  // namespace

int CModeBuilderFullscreen::Build(CMemoTask* memo) {
  if (!EnsureRecTask()) return 0;
  if (memo) return IModeBuilderBase::Build(memo);
  task_->AddSourceOfType(RecSrcMonitor);
  ResizeCanvas(0, 0);
  return 1;
}

int CModeBuilderFullscreen::GetModeType() { return ModeFullscreen; }

int CModeBuilderFullscreen::ResizeCanvas(int width, int height) {
  IRecSrcMonitor* monitor = GetTaskMonitorSource(task_);
  if (!monitor) return 0;
  if (width < 1 || height < 1) {
    const RECT r = task_->GetSourceRect(monitor->GetName());
    std::tie(width, height) = SizeOrFallback(r.right - r.left, r.bottom - r.top);
  }
  IRecSrcDShow* camera = GetTaskDShowSource(task_);
  int rightMargin = 0, bottomMargin = 0;
  const bool keepCamera = camera && canvasWidth_ != 0 && canvasHeight_ != 0;
  if (keepCamera) {
    const RECT r = task_->GetSourceRect(camera->GetName());
    rightMargin = canvasWidth_ - r.right;
    bottomMargin = canvasHeight_ - r.bottom;
  }
  canvasWidth_ = width;
  canvasHeight_ = height;
  if (!ApplyCanvasSize(width, height)) return 0;
  if (keepCamera) AlignSourceBottomRight(task_, camera, rightMargin, bottomMargin);
  return 1;
}

RECT CModeBuilderFullscreen::GetCaptureRect(const MonitorTable& monitors) {
  IRecSrcMonitor* monitor = GetTaskMonitorSource(task_);
  const RECT* area = FindMonitor(monitors, monitor);
  if (!area) return RECT{0, 0, 0, 0};
  const SourceCrop crop = task_->GetSourceCrop(monitor->GetName());
  return RECT{area->left + crop.left, area->top + crop.top, area->right - crop.right, area->bottom - crop.bottom};
}

bool CModeBuilderFullscreen::IsRecording() const {
  return output_ && output_->HasState(IRecOutput::kStateActive);
}

void CModeBuilderFullscreen::TakeScreenshot() {
  if (!IsRecording()) return;
  const MonitorTable monitors = ParseObsMonitorList(nullptr);
  if (!FindMonitor(monitors, GetTaskMonitorSource(task_))) return;
  IModeHost* host = Host();
  const CFileSetting* setting = host->GetSetting();
  const std::wstring file = MakeScreenshotFileName(setting->outDir, setting->imageFormat.name);
  const RECT r = GetCaptureRect(monitors);
  CScreenCapture capture;
  capture.Prepare(nullptr, r.left, r.top, r.right, r.bottom);
  capture.SaveToFile(file);
  host->Flash(r.left, r.top, r.right, r.bottom);
}

int CModeBuilderFullscreen::ShowOptions(int) { return task_ ? kModeDone : kModeNothing; }

int CModeBuilderFullscreen::ToggleModeWindow() {
  IModeHost* host = Host();
  const HWND tool = host->GetPaintToolWindow();
  const HWND board = host->GetPaintBoardWindow();
  if (!IsRecording()) return WindowVisible(tool);
  if (WindowVisible(tool) || WindowVisible(board)) {
    ShowOrHide(tool, false);
    host->DeletePaintHistory();
    ShowOrHide(board, false);
    return WindowVisible(tool);
  }
  const MonitorTable monitors = ParseObsMonitorList(nullptr);
  const RECT* area = FindMonitor(monitors, GetTaskMonitorSource(task_));
  if (!area) return WindowVisible(tool);
  const RECT bar = WindowRectOf(tool);
  const int barWidth = bar.right - bar.left, barHeight = bar.bottom - bar.top;
  PlaceTopmost(tool, area->right - barWidth, area->top + (area->bottom - area->top - barHeight) / 2);
  host->MovePaintBoard(GetCaptureRect(monitors));
  ShowOrHide(tool, true);
  ShowOrHide(board, true);
  host->SavePaintSnapshot();
  return WindowVisible(tool);
}
