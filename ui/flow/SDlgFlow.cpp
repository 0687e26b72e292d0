#include "ui/flow/SDlgFlow.h"

#include <QWidget>

#include <algorithm>

#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/app_messages.h"
#include "engine/output/IRecOutput.h"
#include "foundation/process/window_helpers.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/kit/controls/basic/SButton.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/host/kept_host.h"
#include "platform/kit/menu/SMenuEx.h"
#include "platform/win32/core/caption_messages.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/monitors/monitors.h"
#include "platform/win32/process/pointer_state.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/flow/flow_rules.h"
#include "uikit/controls/timer/STimerWnd.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr int kCornerMargin = 10;
constexpr HotkeyId kHotkeyStartStop = 1;
constexpr HotkeyId kHotkeyPause = 2;
// The menu's items and the icons of its icon skin.
constexpr int kIconHide = 0;
constexpr int kIconMain = 1;
constexpr int kIconExit = 2;

CBllMain& Main() { return *CBllMain::GetInstance(); }

std::wstring HotkeyText(CFileSetting& setting, HotkeyId id) {
  const HotkeyItem* item = setting.GetHotkey(id);
  return item ? item->description : std::wstring();
}

BOOL WidenLimits(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* limits = reinterpret_cast<std::pair<int, int>*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info)) {
    limits->first = std::min<int>(limits->first, info.rcWork.left);
    limits->second = std::max<int>(limits->second, info.rcWork.right);
  }
  return TRUE;
}

// The head picture, the time and the separators are the bar itself to a person: pressed, it moves;
// double-clicked, it opens the main window. Only its buttons keep the mouse for themselves.
void PassTheMouseToTheBar(SWindow* bar) {
  for (int i = 0; bar && i < bar->GetChildrenCount(); ++i) {
    SWindow* child = bar->GetChild(i);
    if (!child->IsClass(SImageButton::GetClassName()) && child->GetWidget())
      child->GetWidget()->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

void ShowMainWindow() {
  if (const HWND main = GetRecordViews()->GetMainWindow()) ShowAndSwitchToWindow(main);
}

}  // namespace

SDlgFlow::SDlgFlow() : SDlgBaseWnd(UIRES.LAYOUT.XML_FLOW) {}

HWND SDlgFlow::Create() {
  const HWND hwnd = SDlgBaseWnd::Create(nullptr);
  if (!hwnd) return nullptr;
  SendMessage(WM_INITDIALOG);
  ShowWindow(SW_HIDE);
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return hwnd;
}

void SDlgFlow::ShowFlow(bool show, bool starting) {
  if (!m_hWnd) return;
  CBllMain& main = Main();
  const auto builder = main.record.modes.GetCurrentBuilder();
  IRecOutput* output = builder ? builder->GetRecOutput() : nullptr;
  const FlowModeCaps caps = builder ? FlowModeCaps{builder->CanShowFlow(), builder->ShowFlowScreenshot(),
                                                   builder->ShowFlowPaint()}
                                    : FlowModeCaps{false, false, false};
  const FlowShown shown = FlowShownFor(show, starting, main.setting.showFloatingBar != 0,
                                       output && output->HasState(IRecOutput::kStateActive), caps);
  ShowWindow(shown.visible ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (shown.visible) SetTimer(kEdgeTimerId, kEdgeTimerPeriodMs);
  if (btnScreenshot_) btnScreenshot_->EnableWindow(shown.screenshot, TRUE);
  if (flowPaint_) flowPaint_->EnableWindow(shown.paint, TRUE);
}

void SDlgFlow::UpdateState(IModeBuilder* builder, CFileSetting* setting) {
  if (!builder || !setting || !flowStart_ || !flowEnd_) return;
  IRecOutput* output = builder->GetRecOutput();
  const FlowButtons b = FlowButtonsFor(output && output->HasState(IRecOutput::kStatePaused),
                                       output && output->HasState(IRecOutput::kStateActive),
                                       HotkeyText(*setting, kHotkeyStartStop), HotkeyText(*setting, kHotkeyPause));
  flowEnd_->EnableWindow(b.endEnabled, TRUE);
  flowStart_->SetAttribute(L"class", b.startClass);
  flowStart_->SetAttribute(L"tip", b.startTip);
  flowEnd_->SetAttribute(L"tip", b.endTip);
  flowStart_->Invalidate();
}

void SDlgFlow::SetTime(int seconds) {
  if (!flowTime_) return;
  flowTime_->SetSeconds(seconds);
  flowTime_->RefreshText();
}

void SDlgFlow::ComputeLimits() {
  std::pair<int, int> limits{0, 0};
  EnumDisplayMonitors(nullptr, nullptr, WidenLimits, reinterpret_cast<LPARAM>(&limits));
  leftLimit_ = limits.first;
  rightLimit_ = limits.second;
}

void SDlgFlow::PlaceAtCorner() {
  SetTimer(kEdgeTimerId, kEdgeTimerPeriodMs);
  ComputeLimits();
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info)) return;
  const int margin = kCornerMargin * GetScale() / 100;
  const CRect rc = GetWindowRect();
  SetWindowPos(HWND_TOPMOST, info.rcWork.right - margin - rc.Width(), info.rcWork.bottom - margin - rc.Height(), 0,
               0, SWP_NOSIZE | SWP_NOACTIVATE);
}

void SDlgFlow::OnEdgeTimer() {
  // The bar slides at the screen's edge only while it shows: hidden, however it went, its timer
  // would wake the program a hundred times a second for nothing. Showing it again starts it.
  if (!IsWindowVisible()) {
    KillTimer(kEdgeTimerId);
    return;
  }
  // A held button is the user dragging the bar.
  if (GetAsyncKeyState(VK_LBUTTON) & 0x8000) return;
  const CRect rc = GetWindowRect();
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  const bool inside = rc.PtInRect(cursor);
  const int left = FlowSlideLeft(rc.left, rc.Width(), leftLimit_, rightLimit_, inside);
  if (left != rc.left) MoveWindow(left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void SDlgFlow::ShowMenu() {
  SMenuEx menu;
  if (!menu.LoadMenu(UIRES.SMENU.XML_PAGE_MENU)) return;
  menu.AppendMenu(MF_STRING, kCommandHide, L"隐藏悬浮球", kIconHide);
  menu.AppendMenu(MF_STRING, kCommandShowMain, L"打开主界面", kIconMain);
  menu.AppendMenu(MF_STRING, kCommandExit, L"退出程序", kIconExit);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, cursor.x, cursor.y, m_hWnd, GetScale());
}

BOOL SDlgFlow::OnCommand(UINT id) {
  switch (id) {
    case kCommandHide: ShowFlow(false, false); return TRUE;
    case kCommandShowMain: ShowMainWindow(); return TRUE;
    case kCommandExit:
      if (const HWND main = GetRecordViews()->GetMainWindow()) PostMessageW(main, WM_EXIT_APP, 0, 0);
      return TRUE;
    default: return FALSE;
  }
}

void SDlgFlow::OnInitDialog() {
  flowEnd_ = FindChildByName(L"flow_end");
  flowStart_ = FindChildByName(L"flow_start");
  flowPaint_ = FindChildByName(L"flow_paint");
  flowTime_ = FindChildByName2<STimerWnd>(L"flow_time");
  btnScreenshot_ = FindChildByName(L"btn_screenshot");
  PassTheMouseToTheBar(FindChildByName(L"wnd_root"));
  PlaceAtCorner();
}

BOOL SDlgFlow::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                    DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG: {
      const BOOL handled = SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
      OnInitDialog();
      return handled;
    }
    case WM_CLOSE:
      CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
      DestroyWindow();
      result = 0;
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      ShowWindow(SW_HIDE);
      result = 0;
      return TRUE;
    case WM_TIMER:
      if (wParam == kEdgeTimerId) OnEdgeTimer();
      break;
    case WM_NCLBUTTONDBLCLK:  // a double click on the bar (its caption area)
      ShowMainWindow();
      result = 0;
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wParam) == 0 && OnCommand(LOWORD(wParam))) {
        result = 0;
        return TRUE;
      }
      break;
    default: break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgFlow::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return SDlgBaseWnd::_HandleEvent(evt);
  const std::wstring& name = evt->nameFrom;
  const auto builder = Main().record.modes.GetCurrentBuilder();
  if (name == L"flow_start") Main().StartOrPause();
  else if (name == L"flow_end") {
    Main().StopRecording();
  } else if (name == L"flow_paint") {
    if (builder) builder->ToggleModeWindow();
  } else if (name == L"btn_screenshot") {
    if (builder) builder->TakeScreenshot();
  } else {
    return SDlgBaseWnd::_HandleEvent(evt);
  }
  return TRUE;
}

}  // namespace SOUI

namespace {
SOUI::KeptHost<SOUI::SDlgFlow> g_flowDlg;
}  // namespace

SOUI::SDlgFlow* GetFlowDlg() {
  return g_flowDlg.Get();
}

void DeleteFlowDlg() {
  g_flowDlg.DestroyAndDelete();
}
