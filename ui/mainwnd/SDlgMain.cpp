#include "ui/mainwnd/SDlgMain.h"


#include "app/controller/CBllMain.h"
#include "app/controller/app_messages.h"
#include "foundation/process/window_helpers.h"
#include "engine/output/IRecOutput.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/camera/camera_main_wnd.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/listview/SMCListView.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/host/kept_host.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/window_functions.h"
#include "platform/win32/shell/tray/notify_icon.h"
#include "resources/uires.h"
#include "ui/caption/SPartCaption.h"
#include "ui/countdown/SDlgCountDown.h"
#include "ui/flow/SDlgFlow.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "ui/paint/SDlgPaintTool.h"
#include "ui/tips/SDlgTipClose.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr UINT kCommandSettings = 101;
constexpr UINT kCommandStartOrPause = 102;
constexpr UINT kCommandStop = 103;
constexpr UINT kCommandToggleFlow = 105;
constexpr UINT kCommandShowMain = 106;
constexpr UINT kCommandExit = 107;
constexpr int kHotkeyStartStop = 1;
constexpr int kHotkeyPause = 2;
constexpr int kHotkeyModeWindow = 4;
constexpr int kHotkeyFlow = 5;
constexpr int kHotkeyCameraPicture = 6;
constexpr int kHotkeyMainWindow = 7;
constexpr int kHotkeyScreenshot = 8;
constexpr int kHotkeyKeystrokes = 9;

CBllMain& Main() { return *CBllMain::GetInstance(); }

}  // namespace

SDlgMain::SDlgMain() : SViewMain(UIRES.LAYOUT.XML_MAINWND) {}

BOOL SDlgMain::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_SIZE:
      if (initialised_) OnSizeKind(wParam);
      break;
    case WM_MOVE:
      if (initialised_) PlaceFlowDisplayer();
      break;
    case WM_SHOWWINDOW:
      if (initialised_) ShowFlowDisplayer(wParam != 0);
      break;
    case WM_CLOSE:
      OnClose();
      result = 0;
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == 0 && OnCommand(HIWORD(wParam), LOWORD(wParam))) {
        result = 0;
        return TRUE;
      }
      break;
    case WM_TIMER:
      if (wParam == kWindowRowTimerId) OnTimer(Main().record.modes.GetCurrentBuilder().get());
      break;
    case WM_HOTKEY:
      OnHotKey(static_cast<int>(wParam));
      result = 0;
      return TRUE;
    case WM_EXIT_APP:
      Main().Exit();
      result = 0;
      return TRUE;
    case WM_REFRESH_MODE_VIEW:
      SelectMode(Main().record.modes, Main().setting);
      result = 0;
      return TRUE;
    default: break;
  }
  return SViewMain::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void SDlgMain::OnInitDialog() {
  Init();
  SwitchPreviewTab();
  Main().RegisterHotkeys(true);
  if (auto* files = FindChildByName2<SMCListView>(L"lv_file")) {
    files->SetAdapter(&Main().fileList);
    Main().fileList.SetListView(files);
    Main().fileList.NotifyChanged();
  }
  initialised_ = 1;
}

void SDlgMain::ReleaseFileList() {
  if (auto* files = FindChildByName2<SMCListView>(L"lv_file")) files->SetAdapter(nullptr);
}

void SDlgMain::OnSizeKind(WPARAM kind) {
  SWindow* restore = FindChildByName(L"btn_restore");
  SWindow* max = FindChildByName(L"btn_max");
  if (!restore || !max) return;
  if (kind == SIZE_MAXIMIZED) {
    restore->SetVisible(TRUE);
    max->SetVisible(FALSE);
  } else if (kind == SIZE_RESTORED) {
    restore->SetVisible(FALSE);
    max->SetVisible(TRUE);
  }
}

BOOL SDlgMain::OnCommand(UINT, UINT id) {
  switch (id) {
    case kCommandSettings: Main().ShowSettings(); return TRUE;
    case kCommandStartOrPause: Main().StartOrPause(); return TRUE;
    case kCommandStop: Main().record.StartStop(false, false); return TRUE;
    case kCommandToggleFlow: ToggleFlow(); return TRUE;
    case kCommandShowMain: ShowAndSwitchToWindow(m_hWnd); return TRUE;
    case kCommandExit: Main().Exit(); return TRUE;
    default: return FALSE;
  }
}

void SDlgMain::OnHotKey(int id) {
  // Under a modal dialog only starting, stopping and pausing act; and the drawing key over the
  // drawing bar's own chooser, which belongs to the board the key hides with it.
  const SDlgPaintTool* paintTool = FindPaintToolDlg();
  const bool onlyPaintChooser = paintTool && CMgrDlgRecall::Instance()->IsOnlyDlg(paintTool->OpenPopup());
  if (!CMgrDlgRecall::Instance()->IsDlgStackEmpty() && id != kHotkeyStartStop && id != kHotkeyPause &&
      !(id == kHotkeyModeWindow && onlyPaintChooser))
    return;
  const ModeBuilderPtr builder = Main().record.modes.GetCurrentBuilder();
  IRecOutput* output = Main().record.curOutput;
  const bool starting = output && output->HasState(IRecOutput::kStateStarting);
  const bool recording = output && output->HasState(IRecOutput::kStateActive);
  const bool paused = output && output->HasState(IRecOutput::kStatePaused);
  switch (id) {
    case kHotkeyStartStop: Main().PressStartStop(); break;
    case kHotkeyPause:
      if (starting) {
        if (GetCountDown()) GetCountDown()->TogglePause();
        break;
      }
      if (paused) Main().record.Pause(false);
      else if (recording) Main().record.Pause(true);
      break;
    case kHotkeyModeWindow:
      if (builder) builder->ToggleModeWindow();
      break;
    case kHotkeyFlow: ToggleFlow(); break;
    case kHotkeyCameraPicture: ToggleCameraPicture(); break;
    case kHotkeyMainWindow:
      // A minimised window still counts as visible, but to a person it is away: the key brings it
      // back. Minimised as the window system has it (without a window manager nothing minimises).
      if (IsWindowVisible() && !::IsIconic(m_hWnd)) ShowWindow(SW_HIDE);
      else ShowAndSwitchToWindow(m_hWnd);
      break;
    case kHotkeyScreenshot:
      if (builder) builder->TakeScreenshot();
      break;
    case kHotkeyKeystrokes:
      if (SDlgTipKeyboardMouse* keystrokes = ExistingKeyMouseTipWnd()) {
        keystrokes->GetFileKeyboard().enable = !keystrokes->IsEnable();
        keystrokes->Relayout();
        SelectMode(Main().record.modes, Main().setting);
      }
      break;
    default: break;
  }
}

void SDlgMain::ToggleFlow() {
  SDlgFlow* flow = GetFlowDlg();
  flow->ShowFlow(!flow->IsWindowVisible(), false);
}

void SDlgMain::OnClose() {
  if (GetCaption() && GetCaption()->QuitWithoutAsking()) {
    Main().Exit();
    return;
  }
  int action = Main().setting.closeAction == 0 ? SDlgTipClose::kHide : SDlgTipClose::kLeave;
  if (Main().setting.closeTip) {
    SDlgTipClose tip(Main().setting);
    action = static_cast<int>(tip.DoModal(m_hWnd));
  }
  // Without a tray to bring it back from, staying means minimising.
  if (action == SDlgTipClose::kHide) ShowWindow(IsNotificationAreaPresent() ? SW_HIDE : SW_MINIMIZE);
  else if (action == SDlgTipClose::kLeave) Main().Exit();
}

BOOL SDlgMain::_HandleEvent(EventArgs* evt) {
  const std::wstring& name = evt->nameFrom;
  if (evt->GetEventID() == EventCmd::EventID) {
    if (name == L"btn_close") OnClose();
    else if (name == L"btn_min") SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    else if (name == L"btn_max") SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    else if (name == L"btn_restore") SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    else if (name == L"btn_page_normal") OnTabChanged(kRecordingPage);
    else if (name == L"btn_page_filelist") OnTabChanged(kFileListPage);
    else if (!OnToolCommand(name)) return SViewMain::_HandleEvent(evt);
    return TRUE;
  }
  if (evt->GetEventID() == EventCBSelChange::EventID) {
    if (name == L"cbb_audioIn") OnSoundChanged();
    else if (name == L"cbb_monitor") OnMonitorChanged();
    else return SViewMain::_HandleEvent(evt);
    return TRUE;
  }
  if (evt->GetEventID() == EventCBSelChanging::EventID) {
    const auto* changing = static_cast<EventCBSelChanging*>(evt);
    if (OnSelChanging(name, changing->nOldSel, changing->nNewSel)) return TRUE;
  }
  if (evt->GetEventID() == EventSliderPos::EventID) {
    if (OnSwitch(name, static_cast<EventSliderPos*>(evt)->nPos)) return TRUE;
  }
  return SViewMain::_HandleEvent(evt);
}

void SDlgMain::OnTabChanged(int page) {
  currentPage_ = page;
  SwitchPreviewTab();
}

void SDlgMain::OnSoundChanged() {
  auto* combo = FindChildByName2<SComboBoxEx>(L"cbb_audioIn");
  if (!combo || combo->GetCurSel() < 0) return;
  const int data = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  Main().record.SetAudioEnabled(data >> 1, data & 1);
}

void SDlgMain::OnMonitorChanged() {
  auto* combo = FindChildByName2<SComboBoxEx>(L"cbb_monitor");
  if (!combo || combo->GetCurSel() < 0) return;
  Main().record.SetMonitor(static_cast<int>(combo->GetItemData(combo->GetCurSel())));
}

}  // namespace SOUI

namespace {
SOUI::KeptHost<SOUI::SDlgMain> g_mainDlg;
}  // namespace

SOUI::SDlgMain* GetMainDlg() {
  return g_mainDlg.Get();
}

void DeleteMainDlg() { g_mainDlg.Delete(); }
