#include "ui/recordbar/SPartRecordBar.h"

#include "app/controller/CBllMain.h"
#include "app/helpers/display_texts.h"
#include "app/helpers/path_pieces.h"
#include "app/settings/CFileSetting.h"
#include "engine/output/IRecOutput.h"
#include "foundation/drives/CDriveInfo.h"
#include "modes/builders/IModeBuilder.h"
#include "platform/kit/controls/basic/SSliderBar.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/EventArgs.h"
#include "ui/recordbar/record_bar_display.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "ui/flow/SDlgFlow.h"
#include "uikit/controls/timer/STimerWnd.h"

using namespace SOUI;

namespace {

constexpr HotkeyId kStartStopHotkey = 1;
constexpr HotkeyId kPauseHotkey = 2;

std::wstring HotkeyText(CFileSetting& setting, HotkeyId id) {
  const HotkeyItem* item = setting.GetHotkey(id);
  return item ? item->description : std::wstring();
}

void Show(SWindow* w, bool visible, const std::wstring& tip) {
  if (!w) return;
  w->SetVisible(visible ? TRUE : FALSE, TRUE);
  if (visible) w->SetAttribute(L"tip", tip);
}

void SetSliderQuietly(SSliderBar* slider, int position) {
  if (!slider || slider->GetValue() == position) return;
  slider->GetEventSet()->setMutedState(true);
  slider->SetValue(position);
  slider->GetEventSet()->setMutedState(false);
}

}  // namespace

SPartRecordBar::SPartRecordBar(void* owner, SCtrlPart* part) : ISCtrlPartHandler(owner, part) {}

void SPartRecordBar::OnInitDialog() {
  txtMicrophone_ = Find(L"txt_micophone");
  txtSystemVoice_ = Find(L"txt_sysVoice");
  txtFileSize_ = Find(L"txt_file_size");
  wndStart_ = Find(L"wnd_start");
  btnStart_ = Find(L"btn_start");
  btnPause_ = Find(L"btn_pause");
  btnContinue_ = Find(L"btn_continue");
  btnStop_ = Find(L"btn_stop");
  btnMicrophone_ = Find(L"btn_microphone");
  btnSystemVoice_ = Find(L"btn_systemVoice");
  microphoneVolume_ = part_->FindChildByName2<SSliderBar>(L"AudioInputDeviceVolume");
  systemVolume_ = part_->FindChildByName2<SSliderBar>(L"AudioOutputDeviceVolume");
  recordDuration_ = part_->FindChildByName2<STimerWnd>(L"tw_record_duration");

  for (SWindow* button : {btnStart_, btnPause_, btnContinue_}) {
    if (button) button->GetEventSet()->subscribeEvent(EventCmd::EventID, [](EventArgs*) {
      CBllMain::GetInstance()->StartOrPause();
      return true;
    });
  }
  if (btnStop_) btnStop_->GetEventSet()->subscribeEvent(EventCmd::EventID, [](EventArgs*) {
    CBllMain::GetInstance()->StopRecording();
    return true;
  });
  for (SSliderBar* slider : {microphoneVolume_, systemVolume_}) {
    if (slider) slider->GetEventSet()->subscribeEvent(EventSliderPos::EventID, [this](EventArgs*) {
      OnVolumeMoved();
      return true;
    });
  }
  if (recordDuration_) recordDuration_->GetEventSet()->subscribeEvent(EventTwTiming::EventID, [this](EventArgs* e) {
    OnTick(static_cast<EventTwTiming*>(e)->seconds);
    return true;
  });

  CBllMain* main = CBllMain::GetInstance();
  UpdateFromMode(main->setting);
  UpdateButtonTexts(main->record.modes.GetCurrentBuilder().get(), main->setting);
}

void SPartRecordBar::UpdateButtonTexts(IModeBuilder* builder, CFileSetting& setting) {
  if (!builder) return;
  IRecOutput* output = builder->GetRecOutput();
  const bool paused = output && output->HasState(IRecOutput::kStatePaused);
  const bool recording = output && output->HasState(IRecOutput::kStateActive);
  const RecordButtons b =
      RecordButtonsFor(paused, recording, HotkeyText(setting, kStartStopHotkey), HotkeyText(setting, kPauseHotkey));
  Show(btnContinue_, b.resume, b.resumeTip);
  Show(btnPause_, b.pause, b.pauseTip);
  Show(btnStop_, b.stop, b.stopTip);
  Show(btnStart_, b.start, b.startTip);
  if (recordDuration_) {
    switch (b.timer) {
      case RecordTimerStep::kPause:
        if (recordDuration_->IsRunning() && !recordDuration_->IsPaused()) recordDuration_->Pause();
        break;
      case RecordTimerStep::kStartOrResume:
        if (!recordDuration_->IsRunning()) recordDuration_->Start();
        else if (recordDuration_->IsPaused()) recordDuration_->Resume();
        break;
      case RecordTimerStep::kStop: recordDuration_->Stop(); break;
    }
  }
  if (wndStart_) wndStart_->Invalidate();
  ShowFileSize(builder, setting);
}

void SPartRecordBar::ShowFileSize(IModeBuilder* builder, CFileSetting& setting) {
  if (!builder || !txtFileSize_) return;
  IRecOutput* output = builder->GetRecOutput();
  std::uint64_t written = 0;
  std::wstring folder = setting.outDir;
  if (output && output->HasState(IRecOutput::kStateActive)) {
    written = output->GetTotalBytes();
    // A scheduled recording reports elsewhere: its folder is the configured one.
    auto* normal = dynamic_cast<COutRecallOfNormal*>(output->recall);
    if (normal && !normal->GetCurrentPath().empty()) folder = GetFolderOfPath(normal->GetCurrentPath());
  }
  const std::uint64_t free = CDriveInfo().GetFreeSpace(folder);
  txtFileSize_->SetWindowText(L"(" + FormatFileSize(written) + L"/" + FormatFileSize(free) + L")");
}

void SPartRecordBar::UpdateFromMode(CFileSetting& setting) {
  SetSliderQuietly(microphoneVolume_, VolumeSliderPosition(setting.microphoneVolume));
  SetSliderQuietly(systemVolume_, VolumeSliderPosition(setting.systemSoundVolume));
  UpdateVolumePictures();
  const bool microphone = setting.microphoneOn != 0;
  const bool system = setting.systemSoundOn != 0;
  if (microphoneVolume_) {
    microphoneVolume_->SetAttribute(L"posSkin", VolumeSliderPosSkin(microphone));
    microphoneVolume_->EnableWindow(microphone, TRUE);
  }
  if (systemVolume_) {
    systemVolume_->SetAttribute(L"posSkin", VolumeSliderPosSkin(system));
    systemVolume_->EnableWindow(system, TRUE);
  }
  if (btnMicrophone_) btnMicrophone_->EnableWindow(microphone, TRUE);
  if (btnSystemVoice_) btnSystemVoice_->EnableWindow(system, TRUE);
  ShowFileSize(CBllMain::GetInstance()->record.modes.GetCurrentBuilder().get(), setting);
}

void SPartRecordBar::UpdateVolumePictures() {
  if (btnMicrophone_ && microphoneVolume_)
    btnMicrophone_->SetAttribute(L"skin", MicrophoneButtonSkin(microphoneVolume_->GetValue()));
  if (btnSystemVoice_ && systemVolume_)
    btnSystemVoice_->SetAttribute(L"skin", SystemSoundButtonSkin(systemVolume_->GetValue()));
}

void SPartRecordBar::OnVolumeMoved() {
  const float microphone = microphoneVolume_ ? microphoneVolume_->GetValue() / 100.0f : 0;
  const float system = systemVolume_ ? systemVolume_->GetValue() / 100.0f : 0;
  CBllMain::GetInstance()->record.SetAudioVolumes(microphone, system);
  UpdateVolumePictures();
}

void SPartRecordBar::OnTick(int seconds) {
  CBllMain* main = CBllMain::GetInstance();
  ShowFileSize(main->record.modes.GetCurrentBuilder().get(), main->setting);
  GetFlowDlg()->SetTime(seconds);
  main->CheckRecordLimits(seconds);
}

void SPartRecordBar::ResetRecordTime() {
  if (!recordDuration_) return;
  recordDuration_->SetSeconds(0);
  recordDuration_->RefreshText();
}

void SPartRecordBar::OnCommand(UINT, UINT, LPARAM) { part_->SetMsgHandled(FALSE); }

LRESULT SPartRecordBar::OnMessage(UINT, WPARAM, LPARAM) {
  part_->SetMsgHandled(FALSE);
  return 0;
}

void SPartRecordBar::OnCopyData(WPARAM, LPARAM) { part_->SetMsgHandled(FALSE); }
