#include "dialogs/settings/SDlgOptionApp.h"

#include "app/controller/CBllMain.h"
#include "dialogs/settings/SPartOptionAppHotkey.h"
#include "dialogs/settings/SPartOptionAppOther.h"
#include "dialogs/settings/SPartOptionAppOutput.h"
#include "dialogs/settings/SPartOptionAppVideo.h"
#include "engine/enum/audio_device_list.h"
#include "platform/kit/controls/basic/stock_events.h"
#include "platform/kit/core/EventArgs.h"
#include "platform/kit/window/quiet_events.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/process/win_exec.h"
#include "resources/uires.h"
#include "ui/tips/SDlgTipMsg.h"
#include "uikit/controls/caption/SCtrlPart.h"
#include "uikit/controls/combobox/SComboBoxEx.h"
#include "uikit/controls/hotkey/SCtrlHotkeyEx.h"
#include "uikit/controls/sliderex/SSliderBarEx.h"
#include "uikit/controls/tabctrlex/STabCtrlEx.h"
#include "uikit/registry/recall_results.h"

namespace SOUI {
namespace {

constexpr wchar_t kSystemDefaultName[] = L"系统默认";
// The server's default device, as the device lists name it.
constexpr wchar_t kListedDefaultName[] = L"Default";
constexpr wchar_t kMonitorCompatibleHint[] = L"勾选后可解决找不到显示器的问题";
// The desktop's sound settings on their output and input device pages.
constexpr char kSoundPanelPlayback[] = "pavucontrol --tab=3";
constexpr char kSoundPanelRecording[] = "pavucontrol --tab=4";
constexpr int kVolumeScale = 100;
constexpr wchar_t kTabSkin[] = L"md_btn_page";
constexpr wchar_t kCurrentTabSkin[] = L"md_btn_page_current";
constexpr wchar_t kTabText[] = L"#333333";
constexpr wchar_t kCurrentTabText[] = L"#2E8BFF";

// The system's default device listed under the program's own name for it.
SDlgOptionApp::DeviceMap ReadDevices(bool output) {
  SDlgOptionApp::DeviceMap devices;
  for (const auto& [name, id] : GetAudioDeviceList(output)) devices[name] = id;
  devices.erase(kListedDefaultName);
  devices[kSystemDefaultName] = kListedDefaultName;
  return devices;
}

}  // namespace

SDlgOptionApp::SDlgOptionApp()
    : SDlgOption(UIRES.LAYOUT.XML_SETTING),
      systemDevices_(ReadDevices(true)),
      microphones_(ReadDevices(false)),
      tipMsg_(std::make_unique<SDlgTipMsg>()) {
  tipMsg_->CreateHidden();
}

SDlgOptionApp::~SDlgOptionApp() {
  for (SCtrlPart* part : {partOutput_, partHotkey_, partOther_, partVideo_})
    if (part) part->SetHandler(nullptr);
  if (tipMsg_->m_hWnd) tipMsg_->DestroyWindow();
}

void SDlgOptionApp::OnInitDialog() {
  setting_ = &CBllMain::GetInstance()->setting;
  FindControls();
  if (questionMonitorCompatible_) tipMsg_->AddTip(questionMonitorCompatible_, kMonitorCompatibleHint);
  for (size_t i = 0; i < std::size(kHotkeyBoxes); ++i)
    if (hotkeyBoxes_[i]) hotkeyBoxes_[i]->SetID(kHotkeyBoxes[i].id);
  for (size_t i = 0; i < std::size(kTabButtonNames); ++i)
    if (tabButtons_[i]) tabButtons_[i]->SetID(static_cast<int>(i));
  InstallPages();
  MarkCurrentTab(0);
  RefreshControls();
}

void SDlgOptionApp::FindControls() {
  systemDeviceBox_ = FindChildByName2<SComboBoxEx>(L"cbx_system_voice_dev");
  microphoneBox_ = FindChildByName2<SComboBoxEx>(L"cbx_microphone_dev");
  partOutput_ = FindChildByName2<SCtrlPart>(L"part_optApp_output");
  partAudio_ = FindChildByName2<SCtrlPart>(L"part_optApp_audio");
  partVideo_ = FindChildByName2<SCtrlPart>(L"part_optApp_video");
  partHotkey_ = FindChildByName2<SCtrlPart>(L"part_optApp_hotkey");
  partOther_ = FindChildByName2<SCtrlPart>(L"part_optApp_other");
  tabMain_ = FindChildByName2<STabCtrlEx>(L"tab_main");
  for (size_t i = 0; i < std::size(kTabButtonNames); ++i)
    tabButtons_[i] = FindChildByName2<SWindow>(kTabButtonNames[i]);
  for (size_t i = 0; i < std::size(kHotkeyBoxes); ++i) {
    hotkeyBoxes_[i] = FindChildByName2<SCtrlHotkeyEx>(kHotkeyBoxes[i].box);
    conflictMarkers_[i] = FindChildByName2<SWindow>(kHotkeyBoxes[i].marker);
  }
  questionMonitorCompatible_ = FindChildByName2<SWindow>(L"wnd_question_monitor_compatable");
  clickSoundVolume_ = FindChildByName2<SSliderBarEx>(L"sdr_volume_click_sound");
  clickSound_ = FindChildByName2<SWindow>(L"chk_click_sound");
  clickSoundVolumeGroup_ = FindChildByName2<SWindow>(L"wnd_click_sound_volume");
}

void SDlgOptionApp::InstallPages() {
  for (SCtrlPart* part : {partOutput_, partHotkey_, partOther_, partVideo_})
    if (part) AddMsgListener(part);
  pageOutput_ = std::make_shared<SPartOptionAppOutput>(this, partOutput_);
  pageHotkey_ = std::make_shared<SPartOptionAppHotkey>(this, partHotkey_);
  pageOther_ = std::make_shared<SPartOptionAppOther>(this, partOther_);
  pageVideo_ = std::make_shared<SPartOptionAppVideo>(this, partVideo_);
  if (partOutput_) partOutput_->SetHandler(pageOutput_.get());
  if (partHotkey_) partHotkey_->SetHandler(pageHotkey_.get());
  if (partOther_) partOther_->SetHandler(pageOther_.get());
  if (partVideo_) partVideo_->SetHandler(pageVideo_.get());
}

BOOL SDlgOptionApp::_HandleEvent(EventArgs* evt) {
  const std::wstring& name = evt->nameFrom;
  const int id = evt->GetEventID();
  if (id == SEvtHkStateChanged::EventID) {
    if (auto* box = dynamic_cast<SCtrlHotkeyEx*>(evt->sender))
      OnHotkeyStateChanged(box, static_cast<SEvtHkStateChanged*>(evt)->capturing);
    return TRUE;
  }
  if (id == EventTabSelChanged::EventID && name == L"tab_main") {
    OnTabSelChanged(static_cast<int>(static_cast<EventTabSelChanged*>(evt)->uNewSel));
    return TRUE;
  }
  if (id == EventSliderPos::EventID && name == L"sdr_volume_click_sound") {
    setting_->clickSoundVolume = static_cast<float>(static_cast<EventSliderPos*>(evt)->nPos / 100.0);
    return TRUE;
  }
  if (id == EventCBSelChange::EventID && (name == L"cbx_microphone_dev" || name == L"cbx_system_voice_dev")) {
    auto* box = static_cast<SComboBoxEx*>(evt->sender);
    const int sel = box->GetCurSel();
    if (sel >= 0)
      (name == L"cbx_microphone_dev" ? setting_->microphoneDevice : setting_->systemSoundDevice) = box->GetLBText(sel);
    return TRUE;
  }
  if (id != EventCmd::EventID) return SDlgOption::_HandleEvent(evt);
  for (SWindow* button : tabButtons_) {
    if (button && evt->sender == button) {
      SelectTab(button);
      return TRUE;
    }
  }
  // A click on a hotkey box is a command from its id, and the ids 1, 2 and 8 are the dialog's own
  // OK, cancel and close: the boxes command nothing.
  for (SWindow* box : hotkeyBoxes_)
    if (box && evt->sender == box) return TRUE;
  if (name == L"chk_click_sound") {
    setting_->clickSoundOn = clickSound_ && clickSound_->IsChecked() ? 1 : 0;
    RefreshControls();
  } else if (name == L"btn_open_audio_board_mcphn") {
    WinExec(kSoundPanelRecording, SW_SHOW);
  } else if (name == L"btn_open_audio_board_system") {
    WinExec(kSoundPanelPlayback, SW_SHOW);
  } else {
    return SDlgOption::_HandleEvent(evt);
  }
  return TRUE;
}

void SDlgOptionApp::EndDialog(INT_PTR code) {
  if (setting_) setting_->Save();
  SDlgOption::EndDialog(code);
}

int SDlgOptionApp::CloseByRecall() {
  EndDialog(kClosed);
  return kDlgClosedByRecall;
}

void SDlgOptionApp::RefreshControls() {
  for (size_t i = 0; i < std::size(kHotkeyBoxes); ++i) {
    const HotkeyItem* item = setting_->GetHotkey(kHotkeyBoxes[i].id);
    if (!item) continue;
    if (hotkeyBoxes_[i]) hotkeyBoxes_[i]->SetHotKey(item->virtualKey, item->modifiers);
    if (conflictMarkers_[i]) conflictMarkers_[i]->SetVisible(item->status == kHotkeyRefused, TRUE);
  }
  FillDeviceCombo(setting_->microphoneDevice, microphoneBox_, microphones_);
  FillDeviceCombo(setting_->systemSoundDevice, systemDeviceBox_, systemDevices_);
  if (clickSound_) {
    QuietEvents quiet(clickSound_);
    clickSound_->SetCheck(setting_->clickSoundOn != 0);
  }
  if (clickSoundVolume_) {
    QuietEvents quiet(clickSoundVolume_);
    clickSoundVolume_->SetValue(static_cast<int>(setting_->clickSoundVolume * kVolumeScale));
  }
  if (clickSoundVolumeGroup_) clickSoundVolumeGroup_->SetVisible(setting_->clickSoundOn != 0, TRUE);
  const BOOL editable = CBllMain::GetInstance()->IsRecordingOrStarting() ? FALSE : TRUE;
  for (SCtrlPart* part : {partAudio_, partVideo_, partOther_, partOutput_})
    if (part) part->EnableWindow(editable, TRUE);
}

void SDlgOptionApp::FillDeviceCombo(const std::wstring& stored, SComboBoxEx* box, const DeviceMap& devices) {
  if (!box) return;
  QuietEvents quiet(box);
  if (box->GetCount() == 0)
    for (const auto& [name, id] : devices) box->InsertItem(-1, name, 0, 0);
  if (!devices.count(stored)) return;
  for (int i = 0; i < box->GetCount(); ++i) {
    if (box->GetLBText(i) == stored) {
      box->SetCurSel(i);
      return;
    }
  }
}

void SDlgOptionApp::SelectTab(SWindow* button) {
  if (button->GetID() >= 0 && tabMain_) tabMain_->SetCurSel(button->GetID());
  MarkCurrentTab(button->GetID());
}

void SDlgOptionApp::OnTabSelChanged(int index) { MarkCurrentTab(index); }

void SDlgOptionApp::MarkCurrentTab(int index) {
  for (SWindow* b : tabButtons_) {
    if (!b) continue;
    const bool current = b->GetID() == index;
    b->SetCheck(current);
    // The buttons' skin draws no checked state: the section shown gets a look of its own.
    b->SetAttribute(L"skin", current ? kCurrentTabSkin : kTabSkin, FALSE);
    b->SetAttribute(L"colorText", current ? kCurrentTabText : kTabText, FALSE);
  }
}

}  // namespace SOUI
