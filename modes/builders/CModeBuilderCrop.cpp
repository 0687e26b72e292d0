#include "modes/builders/CModeBuilderCrop.h"

#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/crop_monitor_table.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/own_windows.h"
#include "modes/builders/task_sources.h"
#include "platform/win32/core/windows.h"

CModeBuilderCrop::~CModeBuilderCrop() {
  if (cropView_ && IsWindow(cropView_)) PostMessageW(cropView_, WM_CLOSE, 0, 0);
  cropView_ = nullptr;
}

int CModeBuilderCrop::GetModeType() { return ModeCrop; }

int CModeBuilderCrop::ShowOptions(int flag) {
  if (!EnsureRecTask()) return kModeNothing;
  auto* monitor = GetTaskMonitorSource(task_);
  if (!monitor) monitor = dynamic_cast<IRecSrcMonitor*>(task_->AddSourceOfType(RecSrcMonitor));
  if (flag != 0) return kModeNothing;

  IModeHost* host = Host();
  const HWND main = host->GetMainWindow();
  ShowOrHide(main, false);
  const CropChoice choice = host->RunOptionCrop(task_);
  if (choice.result == kModeDone && monitor) {
    const MonitorTable& monitors = GetCropMonitorTable();
    const auto chosen = monitors.find(choice.monitorIndex);
    if (chosen != monitors.end()) {
      if (monitor->GetMonitor() != choice.monitorIndex) monitor->SetMonitor(choice.monitorIndex);
      const RECT& m = chosen->second;
      const RECT& r = choice.region;
      task_->SetCrop(monitor->GetName(), r.left, r.top, (m.right - m.left) - r.right, (m.bottom - m.top) - r.bottom);
      ResizeCanvas(r.right - r.left, r.bottom - r.top);
    }
  }
  ShowOrHide(main, true);
  return choice.result;
}

int CModeBuilderCrop::ShowModeWindow(int, int show) {
  IModeHost* host = Host();
  if (!cropView_) {
    cropView_ = host->CreateCropView();
    if (!cropView_) return show;
    SendMessageW(cropView_, WM_INITDIALOG, 0, 0);
    MakeTopmost(cropView_);
  }
  if (IRecSrcMonitor* monitor = GetTaskMonitorSource(task_)) {
    host->SetCropViewRegion(cropView_, monitor->GetMonitor(), task_->GetSourceCrop(monitor->GetName()));
  }
  if (show) {
    ShowOrHide(cropView_, true);
  } else {
    ShowOrHide(cropView_, false);
    PostMessageW(cropView_, WM_CLOSE, 0, 0);
    cropView_ = nullptr;
  }
  return show;
}
