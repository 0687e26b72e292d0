#include "ui/countdown/SDlgCountDown.h"

#include "app/controller/CBllMain.h"
#include "engine/enum/monitor_enum.h"
#include "platform/kit/controls/edit/SHotKeyCtrl.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/monitors/monitors.h"
#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "ui/countdown/countdown_place.h"
#include "uikit/host/nearest_monitor.h"
#include "uikit/controls/animateimgex/SAnimateImgWndEx.h"
#include "uikit/registry/recall_results.h"
#include "uikit/toast/SDlgToast.h"

namespace SOUI {
namespace {

constexpr int kHotkeyPause = 2;

// The hotkey each row shows, by the name of its control.
struct HotkeyRow {
  const wchar_t* control;
  HotkeyId id;
};
constexpr HotkeyRow kHotkeyRows[] = {
    {L"hk_start", 1}, {L"hk_pause", kHotkeyPause}, {L"hk_show_main", 7}, {L"hk_show_flow", 5}};

}  // namespace

SDlgCountDown::SDlgCountDown() : SDlgBase(UIRES.LAYOUT.XML_TIMING) { SetUseMaskFlag(false); }

SDlgCountDown::~SDlgCountDown() { Announce(nullptr); }

void SDlgCountDown::SetCenterMonitor(int monitorIndex) {
  centre_ = true;
  monitorIndex_ = monitorIndex;
}

void SDlgCountDown::TogglePause() {
  if (running_) Pause();
  else Resume();
}

void SDlgCountDown::Pause() {
  if (!running_ || ended_) return;
  running_ = false;
  if (animate_) animate_->Pause();
}

void SDlgCountDown::Resume() {
  if (running_ || ended_) return;
  running_ = true;
  if (animate_) animate_->Resume();
}

int SDlgCountDown::CloseByRecall() {
  // Ending hides the animation, whose stop must not end the dialog a second time with 1.
  ended_ = true;
  Announce(nullptr);
  EndDialog(kClosedByRecall);
  return kDlgClosedByRecall;
}

void SDlgCountDown::Announce(SDlgCountDown* shown) {
  if (onOpened_) onOpened_(shown);
  if (shown) return;
  onOpened_ = nullptr;
}

BOOL SDlgCountDown::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                         DWORD msgMapId) {
  // A toast that says why the recording waited ("正在保存上一个文件…") may still be showing where
  // the count opens: it moves clear of it, and later toasts stand clear while the count shows.
  SDlgToast::KeepClearWhileShown(m_hWnd, msg, wParam);
  if (msg == WM_HOTKEY && static_cast<int>(wParam) == kHotkeyPause) {
    TogglePause();
    result = 0;
    return TRUE;
  }
  if (msg != WM_INITDIALOG) return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  OnInitDialog();
  result = TRUE;
  return TRUE;
}

void SDlgCountDown::OnInitDialog() {
  SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Announce(this);
  animate_ = FindChildByName2<::SAnimateImgWndEx>(L"animate_timing");
  ShowHotkeys();
  UpdateLayout();
  if (centre_) CentreOnMonitor();
  else if (GetOwner()) FitAndCentreOnOwner();
}

void SDlgCountDown::ShowHotkeys() {
  CFileSetting& setting = CBllMain::GetInstance()->setting;
  for (const HotkeyRow& row : kHotkeyRows) {
    auto* control = FindChildByName2<SHotKeyCtrl>(row.control);
    const HotkeyItem* hotkey = setting.GetHotkey(row.id);
    if (control && hotkey) control->SetHotKey(hotkey->virtualKey, hotkey->modifiers);
  }
}

void SDlgCountDown::CentreOnMonitor() {
  const CRect rc = GetWindowRect();
  const POINT origin =
      CountDownOrigin(ParseObsMonitorList(nullptr), monitorIndex_, PrimaryMonitorRect(), SIZE{rc.Width(), rc.Height()});
  SetWindowPos(nullptr, origin.x, origin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SDlgCountDown::FitAndCentreOnOwner() {
  RECT owner{};
  if (!::GetWindowRect(GetOwner(), &owner)) return;
  const CRect rc = GetWindowRect();
  const int scale = CountDownScaleToFit(SIZE{rc.Width(), rc.Height()}, GetScale(),
                                        SIZE{owner.right - owner.left, owner.bottom - owner.top});
  if (scale != GetScale()) SetScale(scale);
  // Centred again at the size the layout has now: the first centring came before the layout.
  CenterWindow(GetOwner());
}

BOOL SDlgCountDown::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() == EventAnimateStop::EventID && evt->nameFrom == L"animate_timing") {
    // A stop while paused, or after the registry ended the dialog, is not the end of the count.
    if (running_ && !ended_) {
      ended_ = true;
      Announce(nullptr);
      EndDialog(kCountEnded);
    }
    return TRUE;
  }
  return SDlgBase::_HandleEvent(evt);
}

}  // namespace SOUI
