#include "ui/camera/SDlgDShow.h"

#include <filesystem>

#include "app/controller/CBllMain.h"
#include "app/controller/mode_keys.h"
#include "app/helpers/display_texts.h"
#include "engine/output/IRecOutput.h"
#include "engine/preview/player/CObsPlayer.h"
#include "foundation/drives/CDriveInfo.h"
#include "foundation/text/text_convert.h"
#include "foundation/text/text_format.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/win32/core/messages.h"
#include "resources/uires.h"
#include "ui/camera/SDlgSelectVolume.h"
#include "ui/camera/camera_window_geometry.h"
#include "uikit/controls/realwndex/SRealWndEx.h"
#include "uikit/host/nearest_monitor.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr DWORD kPreviewStyle = WS_POPUP | WS_CLIPCHILDREN;
constexpr HotkeyId kHotkeyStartStop = 1;
constexpr HotkeyId kHotkeyPause = 2;
constexpr wchar_t kResumeTip[] = L"继续录制（%ls）";
constexpr wchar_t kPauseTip[] = L"暂停录制（%ls）";
constexpr wchar_t kStopTip[] = L"结束录制（%ls）";

CBllMain& Controller() { return *CBllMain::GetInstance(); }

std::wstring HotkeyText(HotkeyId id) {
  const HotkeyItem* item = Controller().setting.GetHotkey(id);
  return item ? item->description : std::wstring();
}

}  // namespace

SDlgDShow::SDlgDShow() : SDlgBaseWnd(UIRES.LAYOUT.XML_VIDEOPREVIEW) {}

HWND SDlgDShow::Create() { return SHostWnd::Create(nullptr, kPreviewStyle, 0, 0, 0, 0, 0); }

void SDlgDShow::OnInitDialog() {
  CMgrMode& modes = Controller().record.modes;
  builder_ = modes.FindBuilder(modes.GetCurrentKey()).get();
  player_ = FindChildByName2<SRealWndEx>(L"player_video");
  fileSize_ = FindChildByName(L"txt_file_size");
  duration_ = FindChildByName(L"txt_duration");
  btnStart_ = FindChildByName(L"btn_start");
  btnStop_ = FindChildByName(L"btn_stop");
  btnMicrophone_ = FindChildByName(L"btn_volume_microphone");
  btnSystem_ = FindChildByName(L"btn_volume_system");
  SetTask(modes.GetRecTask(kModeKeyDshow));
  UpdateRecordState();
  UpdateVolumeButtons();
  initialised_ = true;
}

void SDlgDShow::SetTask(IRecTask* task) {
  if (auto* player = player_ ? static_cast<CObsPlayer*>(player_->GetData()) : nullptr) {
    player->editingDisabled = 1;
    player->SetTask(task);
  }
}

void SDlgDShow::ShowPreview(bool show) {
  if (!show) {
    CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
    ShowWindow(SW_HIDE);
    KillTimer(kRecordStateTimer);
    return;
  }
  const auto [canvasWidth, canvasHeight] = builder_ ? builder_->GetCanvasSize() : std::pair<int, int>{0, 0};
  const CRect rc = GetWindowRect();
  const int height = DevicePreviewHeight(rc.Width(), canvasWidth, canvasHeight, GetScale(), rc.Height());
  const CRect desktop = PrimaryMonitorRect();
  SetWindowPos(nullptr, desktop.left + (desktop.Width() - rc.Width()) / 2, desktop.top + (desktop.Height() - height) / 2,
               rc.Width(), height, SWP_NOZORDER);
  ShowWindow(SW_SHOW);
  SetTimer(kRecordStateTimer, kRecordStatePeriodMs);
  CMgrDlgRecall::Instance()->AddWnd(m_hWnd);
}

void SDlgDShow::UpdateRecordState() {
  IRecOutput* output = builder_ ? builder_->GetRecOutput() : nullptr;
  if (!output) return;
  const bool paused = output->HasState(IRecOutput::kStatePaused);
  if (btnStart_) {
    btnStart_->SetAttribute(L"skin", paused ? L"vcd_btn_start" : L"vcd_btn_pause");
    btnStart_->SetToolTipText(FormatW(paused ? kResumeTip : kPauseTip, HotkeyText(kHotkeyPause).c_str()));
  }
  if (btnStop_) btnStop_->SetToolTipText(FormatW(kStopTip, HotkeyText(kHotkeyStartStop).c_str()));
  const std::filesystem::path folder = std::filesystem::path(output->GetConfig().path).parent_path();
  const std::uint64_t freeBytes = CDriveInfo().GetFreeSpace(Utf8ToWideStr(folder.string()));
  if (fileSize_)
    fileSize_->SetWindowText(L"(" + FormatFileSize(output->GetTotalBytes()) + L"/" + FormatFileSize(freeBytes) + L")");
  if (duration_) duration_->SetWindowText(Controller().record.CurrentRecall().GetDurationText());
}

void SDlgDShow::UpdateVolumeButtons() {
  const CFileSetting& setting = Controller().setting;
  if (btnMicrophone_) {
    btnMicrophone_->SetAttribute(L"skin", setting.microphoneVolume > 0 ? L"vcd_btn_microphone_normal" : L"vcd_btn_microphone_mute");
    btnMicrophone_->EnableWindow(setting.microphoneOn ? TRUE : FALSE, TRUE);
  }
  if (btnSystem_) {
    btnSystem_->SetAttribute(L"skin", setting.systemSoundVolume > 0 ? L"vcd_btn_system_normal" : L"vcd_btn_system_mute");
    btnSystem_->EnableWindow(setting.systemSoundOn ? TRUE : FALSE, TRUE);
  }
}

void SDlgDShow::StartOrResume() {
  CBllRecord& record = Controller().record;
  IRecOutput* output = record.curOutput;
  if (output && output->HasState(IRecOutput::kStatePaused)) {
    if (const ModeBuilderPtr builder = record.modes.GetCurrentBuilder()) builder->Pause(0);
  } else if (output && output->HasState(IRecOutput::kStateActive)) {
    record.Pause(true);
  }
  UpdateRecordState();
}

void SDlgDShow::OpenVolume(SWindow* button) {
  SDlgSelectVolume popup(button, button == btnMicrophone_);
  popup.DoModal(m_hWnd);
  UpdateVolumeButtons();
}

BOOL SDlgDShow::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                     DWORD msgMapId) {
  switch (msg) {
    case WM_INITDIALOG:
      OnInitDialog();
      break;
    case WM_MOVE:
      if (initialised_ && player_) player_->UpdateRealWndPos();
      break;
    case WM_SIZE:
      if (initialised_) {
        const bool maximised = wParam == SIZE_MAXIMIZED;
        if (SWindow* restore = FindChildByName(L"btn_restore")) restore->SetVisible(maximised ? TRUE : FALSE, TRUE);
        if (SWindow* maximise = FindChildByName(L"btn_max")) maximise->SetVisible(maximised ? FALSE : TRUE, TRUE);
      }
      break;
    case WM_TIMER:
      if (wParam != kRecordStateTimer) break;
      UpdateRecordState();
      result = 0;
      return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) != SC_CLOSE) break;
      result = 0;
      return TRUE;
    case WM_CLOSE:
      CMgrDlgRecall::Instance()->RemoveWnd(m_hWnd);
      if (player_) player_->SetHostWnd(nullptr);
      DestroyWindow();
      result = 0;
      return TRUE;
    default: break;
  }
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

BOOL SDlgDShow::_HandleEvent(EventArgs* evt) {
  if (evt->GetEventID() != EventCmd::EventID) return FALSE;
  const std::wstring& name = evt->nameFrom;
  if (name == L"btn_max") SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
  else if (name == L"btn_minisize") SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
  else if (name == L"btn_restore") SendMessage(WM_SYSCOMMAND, SC_RESTORE);
  else if (name == L"btn_start") StartOrResume();
  else if (name == L"btn_stop") {
    Controller().StopRecording();
  } else if (name == L"btn_volume_microphone" || name == L"btn_volume_system") {
    if (auto* button = dynamic_cast<SWindow*>(evt->sender)) OpenVolume(button);
  } else {
    return FALSE;
  }
  return TRUE;
}

void SDlgDShow::OnFinalMessage(HWND) { delete this; }

}  // namespace SOUI
