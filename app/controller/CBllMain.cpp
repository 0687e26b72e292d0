#include "app/controller/CBllMain.h"

#include <string>
#include <vector>

#include "app/controller/IRecordViews.h"
#include "app/controller/apply_current_mode.h"
#include "app/controller/mode_keys.h"
#include "app/controller/unreadable_settings_notice.h"
#include "app/modeset/apply_wtmrk_list.h"
#include "app/paths/app_data_files.h"
#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "modes/camera/CameraTaskRunner.h"
#include "modes/camera/camera_main_wnd.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_functions.h"

namespace {

// The keys of the stored "ui_mode" values; 4 (the camera overlay) and the rest have none.
const wchar_t* SavedModeKey(int uiMode) {
  switch (uiMode) {
    case 0: return kModeKeyFullscreen;
    case 1: return kModeKeyWindow;
    case 2: return kModeKeyCrop;
    case 3: return kModeKeyDshow;
    case 5: return kModeKeyVarious;
    case 6: return kModeKeyVoice;
    default: return nullptr;
  }
}

}  // namespace

CBllMain::CBllMain() {
  for (COutRecallOfNormal* recall : {static_cast<COutRecallOfNormal*>(&record.normalRecall),
                                     static_cast<COutRecallOfNormal*>(&record.timerRecall)}) {
    recall->SetFileList(&fileList);
    recall->SetController(this);
  }
  fileList.SetDeleteConfirmation([](const DeletePrompt& prompt, bool& deleteFile) {
    return GetRecordViews()->RunTipDeleteFile(prompt, deleteFile);
  });
  // Recordings go to the output folder chosen now, and went to the default one before a choice.
  fileList.SetRecordingFolders(
      [this] { return std::vector<std::wstring>{setting.outDir, CFileSetting::DefaultOutputFolder()}; });
  fileList.SetRecommendOpener([] { return GetRecordViews()->ShowRecommendDlg(); });
  GetRecordViews()->CreateKeyMouseTip();
}

CBllMain::~CBllMain() {
  StopCameraTasks();
  // The keystroke display writes its file as it goes: a write that fails then is still logged
  // (the notice's box, if any, is dropped with the notice).
  GetRecordViews()->DeleteControllerWindows();
  settingsNotice_.reset();
  SetCameraMainWnd(nullptr);
}

int CBllMain::Init() {
  record.CreateModes();
  IRecordViews* views = GetRecordViews();
  views->CreateToolWindows();
  if (const HWND main = views->CreateMainWindow()) {
    // The callables that waited for a main window run at its WM_INITDIALOG.
    CMainThreadTaskQueue::GetInstance().SetTargetWnd(main);
    SetCameraMainWnd(main);
    SendMessageW(main, WM_INITDIALOG, 0, 0);
    if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(main)) own->CenterWindow(GetDesktopWindow());
  }
  settingsNotice_ = std::make_unique<UnreadableSettingsNotice>();
  record.InitTimerPart(GetTimerQueueDataPath());
  wtmrkList = views->MakeAdapterListWtmrk();
  record.wtmrkList = wtmrkList;
  ApplyWtmrkListToModes(wtmrkList, record.modes);
  GetSharedMainThreadTask().LoadCameraDevices([](unsigned int, unsigned int, long) {
    if (const HWND main = GetRecordViews()->GetMainWindow()) PostMessageW(main, WM_REFRESH_MODE_VIEW, 0, 0);
    return 0;
  });
  SwitchToSavedMode();
  views->SelectMode(record.modes, setting);
  ApplyCurrentMode();
  return 1;
}

void CBllMain::SwitchToSavedMode() {
  if (const wchar_t* key = SavedModeKey(setting.mode)) record.SwitchMode(key);
}

void CBllMain::ApplyCurrentMode() { ::ApplyCurrentMode(record); }

namespace {
TimerClock& NextControllerClock() {
  static TimerClock clock = LocalClock;
  return clock;
}
}  // namespace

void CBllMain::SetTimerClock(TimerClock clock) { NextControllerClock() = clock ? std::move(clock) : TimerClock(LocalClock); }

TimerClock CBllMain::TimerClockForNew() { return NextControllerClock(); }
