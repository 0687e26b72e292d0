#include "modes/builders/CModeBuilderWindow.h"

#include <memory>
#include <tuple>

#include "app/paths/app_data_files.h"
#include "app/settings/CFileSetting.h"
#include "engine/enum/window_enum.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/IRecSrcWindow.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "foundation/process/window_helpers.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/CTaskSs.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/canvas_size.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/mode_tip_texts.h"
#include "modes/builders/task_sources.h"
#include "platform/vendor/winrt/winrt_capture.h"
#include "platform/win32/core/windows.h"

namespace {

constexpr int kGoOn = 1;
constexpr wchar_t kNoWindowLine[] = L"未选择录制窗口，请先选择要录制的窗口!";

// Without class and title a search would take any window that has neither (a fresh source names
// no window at all): then only a live handle counts.
HWND SourceWindow(IRecSrcWindow* source) {
  if (source->GetWindowClass().empty() && source->GetWindowTitle().empty()) {
    const HWND saved = source->GetWindowHost();
    return IsWindow(saved) ? saved : nullptr;
  }
  return FindSourceWindow(source);
}

}  // namespace

CModeBuilderWindow::~CModeBuilderWindow() { DestroyWatcher(); }

int CModeBuilderWindow::Build(CMemoTask* memo) {
  if (!EnsureRecTask()) return 0;
  if (memo) return IModeBuilderBase::Build(memo);
  task_->AddSourceOfType(RecSrcWindow);
  ResizeCanvas(0, 0);
  return 1;
}

int CModeBuilderWindow::GetModeType() { return ModeWindow; }

int CModeBuilderWindow::ResizeCanvas(int width, int height) {
  IRecSrcWindow* source = GetTaskWindowSource(task_);
  if (!source) return 0;
  // The capture follows the handle alone.
  const HWND window = SourceWindow(source);
  if (window && window != source->GetWindowHost()) source->SetWindowHost(window);
  RECT r{};
  if ((width < 1 || height < 1) && window && GetWindowRect(window, &r)) {
    width = r.right - r.left;
    height = r.bottom - r.top;
  }
  std::tie(canvasWidth_, canvasHeight_) = SizeOrFallback(width, height);
  return ApplyCanvasSize(canvasWidth_, canvasHeight_);
}

int CModeBuilderWindow::ShowOptions(int) {
  if (!task_) return kModeNothing;
  IRecSrcWindow* source = GetTaskWindowSource(task_);
  CaptureWindowInfo chosen{};
  const int result = Host()->RunSelWindow(chosen);
  if (result != kModeDone) return result;
  if (chosen.handle && source) {
    source->SetWindowHost(chosen.handle);
    source->SetWindowTitle(WideToUtf8Str(chosen.title).c_str());
    source->SetWindowClass(WideToUtf8Str(chosen.className).c_str());
    // The whole path: the source is found again by comparing whole paths.
    source->SetWindowExe(WideToUtf8Str(chosen.exePath).c_str());
    source->SetReserved(1);
    ResizeCanvas(0, 0);
  }
  return kModeDone;
}

int CModeBuilderWindow::StartStop(int start) {
  // Without a window the capture has nothing to show: the file would be black from end to end.
  if (start && !HasWindowToRecord()) {
    if (countdownAllowed) Host()->ShowTip(kModeTipTitle, kNoWindowLine, kModeTipOk);
    return 0;
  }
  // A start nobody attends (countdown not allowed: a scheduled one) must not wait for an answer.
  if (start && countdownAllowed && Host()->GetSetting()->windowChangeTipOn && Host()->RunTipWindowChange() != kGoOn)
    return 0;
  return IModeBuilderBase::StartStop(start);
}

int CModeBuilderWindow::ShowModeWindow(int, int show) {
  DestroyWatcher();
  if (show) watcher_ = Host()->CreateWindowWatcher(GetTaskWindowSource(task_));
  return show;
}

bool CModeBuilderWindow::HasWindowToRecord() {
  IRecSrcWindow* source = GetTaskWindowSource(task_);
  return source && SourceWindow(source);
}

void CModeBuilderWindow::DestroyWatcher() {
  if (watcher_) Host()->DestroyWindowWatcher(watcher_);
  watcher_ = nullptr;
}

void CModeBuilderWindow::TakeScreenshot() {
  if (!output_ || !output_->HasState(IRecOutput::kStateActive)) return;
  IRecSrcWindow* source = GetTaskWindowSource(task_);
  if (!source) return;
  IModeHost* host = Host();
  const CFileSetting* setting = host->GetSetting();
  const HWND target = SourceWindow(source);
  if (!target || !IsWindow(target)) return;
  auto task = std::make_shared<CTaskSs>(target, Utf8ToWideStr(source->GetWindowTitle()),
                                        Utf8ToWideStr(source->GetWindowClass()),
                                        Utf8ToWideStr(source->GetWindowExe()),
                                        MakeScreenshotFileName(setting->outDir, setting->imageFormat.name),
                                        WinrtCaptureMgr ? WinrtCaptureMgr->CreateScreanshotCapture() : nullptr);
  ShowAndSwitchToWindow(target);
  task->Run();
  RECT r{};
  if (GetWindowRect(target, &r)) host->Flash(r.left, r.top, r.right, r.bottom);
}
