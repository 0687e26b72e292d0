#include "app/controller/CBllMain.h"

#include "app/controller/IRecordViews.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

constexpr wchar_t kTitle[] = L"提示";
constexpr wchar_t kRecordingLine[] = L"软件正在录制中，您确定要关闭吗？";
constexpr wchar_t kSavedLine[] = L"当前录制的内容将自动保存。";
constexpr wchar_t kOk[] = L"确定";
constexpr wchar_t kNo[] = L"取消";

}  // namespace

bool CBllMain::IsRecordingOrStarting() const { return record.IsRecordingOrStarting(); }

int CBllMain::Exit() {
  IRecordViews* views = GetRecordViews();
  // A leave right behind a stop (queued while it ran) has nothing left to ask: the recording ends
  // at that stop, and its end leaves.
  if (IsRecordingOrStarting() && record.IsFinishingFile()) {
    AddState(kStateLeaving);
    return 0;
  }
  if (IsRecordingOrStarting()) {
    if (views->ShowMessage(kTitle, kRecordingLine, kSavedLine, kOk, kNo) != 1) return 0;
    // Marked before the stop: a start that unwinds without an output, or the deactivation of a
    // stopped one, brings the main window back here.
    AddState(kStateLeaving);
    CMgrDlgRecall::Instance()->CloseAllDlgs();
    StopRecording();
    return 0;
  }
  const HWND main = views->GetMainWindow();
  fileList.SetListView(nullptr);
  CMgrDlgRecall::Instance()->RemoveWnd(main);
  views->ReleaseMainWindowParts();
  ShowWindow(main, SW_HIDE);
  RegisterHotkeys(false);
  setting.Save();
  DestroyWindow(main);
  return 1;
}
