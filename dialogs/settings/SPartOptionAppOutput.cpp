#include "dialogs/settings/SPartOptionAppOutput.h"

#include "app/controller/CBllMain.h"
#include "app/presets/audio_encoders.h"
#include "app/presets/output_presets.h"
#include "app/presets/quality_presets.h"
#include "app/presets/video_presets.h"
#include "dialogs/settings/SDlgOptionApp.h"
#include "dialogs/settings/audio_format_choice.h"
#include "engine/canvas/CObsVideoHelper.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/controls/edit/SEdit.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/dialogs/file_open_dialog.h"
#include "platform/kit/window/quiet_events.h"
#include "platform/win32/process/shell_execute.h"
#include "platform/win32/shell/path_functions.h"
#include "platform/win32/process/show_commands.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace SOUI {
namespace {

constexpr wchar_t kOutputFolderName[] = L"Velmaris(联运版)";
constexpr wchar_t kOpenVerb[] = L"open";

std::map<int, std::wstring> SampleRateTexts() {
  return {{7350, L"7350"},     {8000, L"8000"},     {11025, L"11025（电话音质）"},
          {12000, L"12000"},   {16000, L"16000"},   {22050, L"22050（广播音质）"},
          {24000, L"24000"},   {32000, L"32000"},   {44100, L"44100（CD音质）"},
          {48000, L"48000"},   {64000, L"64000"},   {88200, L"88200"},
          {96000, L"96000"},   {176400, L"176400"}, {192000, L"192000"},
          {352800, L"352800"}, {384000, L"384000"}};
}

void FillFormats(SComboBoxEx* box, int category) {
  if (!box) return;
  QuietEvents quiet(box);
  for (const OutputPreset& preset : FindOutputPresetByType(category, L""))
    box->InsertItem(-1, preset.name, 0, preset.formatId);
}

// Selects the item whose data is `data`; without one the selection stays.
void SelectByData(SComboBoxEx* box, LPARAM data) {
  if (!box) return;
  for (int i = 0; i < box->GetCount(); ++i) {
    if (box->GetItemData(i) == data) {
      box->SetCurSel(i);
      return;
    }
  }
}

std::wstring SelectedText(SComboBoxEx* box) {
  const int sel = box->GetCurSel();
  return sel >= 0 ? box->GetLBText(sel) : std::wstring();
}

// The data of the selected item; false without a selection.
bool SelectedData(SComboBoxEx* box, LPARAM& data) {
  const int sel = box->GetCurSel();
  if (sel < 0) return false;
  data = box->GetItemData(sel);
  return true;
}

}  // namespace

SPartOptionAppOutput::SPartOptionAppOutput(SDlgOptionApp* dialog, SCtrlPart* part)
    : ISCtrlPartHandler(dialog, part), sampleRateTexts_(SampleRateTexts()) {}

void SPartOptionAppOutput::OnInitDialog() {
  setting_ = &CBllMain::GetInstance()->setting;
  editDir_ = part_->FindChildByName2<SEdit>(L"edit_dir");
  selectDir_ = part_->FindChildByName2<SWindow>(L"btn_selectDir");
  openDir_ = part_->FindChildByName2<SWindow>(L"btn_openDir");
  hardwareEncoding_ = part_->FindChildByName2<SWindow>(L"check_openHardcore");
  monitorCompatible_ = part_->FindChildByName2<SWindow>(L"check_monitorCompatable");
  videoFormat_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_formatVideo");
  imageFormat_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_fmt_image");
  audioFormat_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_formatAudio");
  videoQuality_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_qualityVideo");
  audioQuality_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_qualityAudio");
  resolution_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_video_resolution");
  sampleRate_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_audio_samplerate");
  frameRate_ = part_->FindChildByName2<SComboBoxEx>(L"cbb_fps");
  Subscribe(selectDir_, EventCmd::EventID, &SPartOptionAppOutput::OnSelectDir);
  Subscribe(openDir_, EventCmd::EventID, &SPartOptionAppOutput::OnOpenDir);
  Subscribe(hardwareEncoding_, EventCmd::EventID, &SPartOptionAppOutput::OnHardwareEncoding);
  Subscribe(monitorCompatible_, EventCmd::EventID, &SPartOptionAppOutput::OnMonitorCompatible);
  Subscribe(videoFormat_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnVideoFormat);
  Subscribe(imageFormat_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnImageFormat);
  Subscribe(audioFormat_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnAudioFormatChanged);
  Subscribe(videoQuality_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnVideoQuality);
  Subscribe(audioQuality_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnAudioQuality);
  Subscribe(resolution_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnResolution);
  Subscribe(sampleRate_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnSampleRate);
  Subscribe(frameRate_, EventCBSelChange::EventID, &SPartOptionAppOutput::OnFrameRateChanged);
  FillLists();
  RefreshControls();
  initialised_ = true;
}

void SPartOptionAppOutput::Subscribe(SWindow* control, int eventId, void (SPartOptionAppOutput::*handler)()) {
  if (control)
    control->GetEventSet()->subscribeEvent(eventId, [this, handler](EventArgs*) {
      (this->*handler)();
      return true;
    });
}

void SPartOptionAppOutput::FillLists() {
  FillFormats(videoFormat_, kPresetCategoryVideo);
  FillFormats(audioFormat_, kPresetCategoryAudio);
  FillFormats(imageFormat_, kPresetCategoryImage);
  if (videoQuality_) {
    QuietEvents quiet(videoQuality_);
    for (const QualityPreset& preset : GetQualityPresets())
      videoQuality_->InsertItem(-1, preset.displayText, 0, preset.index);
  }
  if (resolution_) {
    QuietEvents quiet(resolution_);
    for (const auto& [id, preset] : GetResolutionPresets()) resolution_->InsertItem(-1, preset.displayText, 0, id);
  }
  if (frameRate_) {
    QuietEvents quiet(frameRate_);
    for (const auto& [fps, text] : GetFrameRatePresets()) frameRate_->InsertItem(-1, text, 0, fps);
  }
  RebuildAudioQualities();
}

void SPartOptionAppOutput::RefreshControls() {
  if (hardwareEncoding_) hardwareEncoding_->SetCheck(setting_->hardwareEncoding != 0);
  if (monitorCompatible_) monitorCompatible_->SetCheck(setting_->monitorCompatible != 0);
  ShowOutDir();
  {
    QuietEvents q1(imageFormat_), q2(videoFormat_), q3(audioFormat_), q4(videoQuality_), q5(audioQuality_),
        q6(frameRate_), q7(resolution_);
    SelectByData(imageFormat_, setting_->imageFormat.formatId);
    SelectByData(videoFormat_, setting_->videoFormat.formatId);
    SelectByData(audioFormat_, setting_->audioFormat.formatId);
    SelectByData(videoQuality_, setting_->videoQuality.index);
    SelectByData(audioQuality_, AudioQualityKey(setting_->audioQuality));
    SelectByData(frameRate_, setting_->videoFps);
    SelectByData(resolution_, setting_->videoResolution);
  }
  RebuildSampleRates();
  RebuildAudioQualities();
}

void SPartOptionAppOutput::RebuildSampleRates() {
  if (!sampleRate_) return;
  QuietEvents quiet(sampleRate_);
  sampleRate_->ResetContent();
  for (int rate : FindAudioEncoder(setting_->audioFormat.formatId)) {
    const auto text = sampleRateTexts_.find(rate);
    sampleRate_->InsertItem(-1, text != sampleRateTexts_.end() ? text->second : std::wstring(), 0, rate);
  }
  SelectByData(sampleRate_, setting_->audioSampleRate);
}

void SPartOptionAppOutput::RebuildAudioQualities() {
  if (!audioQuality_) return;
  QuietEvents quiet(audioQuality_);
  audioQuality_->ResetContent();
  for (const OutputPresetOption& option : AudioOptionsOf(setting_->audioFormat))
    audioQuality_->InsertItem(-1, option.text, 0, AudioQualityKey(option.value));
  SelectByData(audioQuality_, AudioQualityKey(setting_->audioQuality));
}

void SPartOptionAppOutput::OnSelectDir() {
  FileOpenDialog picker;
  picker.SetOptions(picker.GetOptions() | FOS_PICKFOLDERS | FOS_PATHMUSTEXIST);
  // The output folder is made when the first recording is written: until then its parent.
  if (!picker.SetFolder(setting_->outDir)) {
    std::wstring parent = setting_->outDir;
    PathRemoveFileSpecW(parent.data());
    picker.SetFolder(parent.c_str());
  }
  if (picker.Show(static_cast<SDlgOptionApp*>(GetHost())->m_hWnd) != IDOK || picker.GetResults().empty()) return;
  std::wstring folder = picker.GetResults().front();
  while (folder.size() > 1 && folder.back() == L'/') folder.pop_back();
  if (folder != L"/") folder += L'/';
  setting_->outDir = folder + kOutputFolderName;
  ShowOutDir();
}

void SPartOptionAppOutput::ShowOutDir() {
  if (!editDir_) return;
  editDir_->SetWindowText(setting_->outDir);
  editDir_->SetSel(0, 0);  // a path too long for the field reads from its start
}

void SPartOptionAppOutput::OnOpenDir() {
  ShellExecuteW(CMgrDlgRecall::Instance()->GetTopHwnd(), kOpenVerb, setting_->outDir.c_str(), nullptr, nullptr,
                SW_SHOW);
}

void SPartOptionAppOutput::OnHardwareEncoding() {
  if (initialised_) setting_->hardwareEncoding = hardwareEncoding_->IsChecked() ? 1 : 0;
}

void SPartOptionAppOutput::OnMonitorCompatible() {
  if (!initialised_) return;
  setting_->monitorCompatible = monitorCompatible_->IsChecked() ? 1 : 0;
  CBllMain::GetInstance()->record.modes.SetMonitorCompatible(monitorCompatible_->IsChecked());
}

void SPartOptionAppOutput::OnVideoFormat() {
  CopyOutputPreset(setting_->videoFormat, FindOutputPresetByName(SelectedText(videoFormat_)));
}

void SPartOptionAppOutput::OnImageFormat() {
  CopyOutputPreset(setting_->imageFormat, FindOutputPresetByName(SelectedText(imageFormat_)));
}

void SPartOptionAppOutput::OnAudioFormatChanged() {
  CopyOutputPreset(setting_->audioFormat, FindOutputPresetByName(SelectedText(audioFormat_)));
  setting_->audioSampleRate =
      ChooseSampleRate(FindAudioEncoder(setting_->audioFormat.formatId), setting_->audioSampleRate);
  setting_->audioQuality = ChooseAudioQuality(AudioOptionsOf(setting_->audioFormat), setting_->audioQuality);
  RefreshControls();
}

void SPartOptionAppOutput::OnVideoQuality() { setting_->videoQuality = FindQualityPreset(SelectedText(videoQuality_)); }

void SPartOptionAppOutput::OnAudioQuality() {
  if (LPARAM data = 0; SelectedData(audioQuality_, data)) setting_->audioQuality = static_cast<double>(data) / 1000.0;
}

void SPartOptionAppOutput::OnResolution() {
  if (LPARAM data = 0; SelectedData(resolution_, data)) setting_->videoResolution = static_cast<int>(data);
}

void SPartOptionAppOutput::OnSampleRate() {
  if (LPARAM data = 0; SelectedData(sampleRate_, data)) setting_->audioSampleRate = static_cast<int>(data);
}

void SPartOptionAppOutput::OnFrameRateChanged() {
  LPARAM data = 0;
  if (!SelectedData(frameRate_, data)) return;
  setting_->videoFps = static_cast<int>(data);
  CObsVideoHelper::GetInstance()->SetFrameRate(setting_->videoFps);
}

}  // namespace SOUI
