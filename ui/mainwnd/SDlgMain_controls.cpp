// The main view's lists, switches and tool buttons, and the camera picture's hotkey: each hands
// the user's choice to the controller and shows the mode again, so what the controller refused
// shows as it was.
#include <string>

#include "app/controller/CBllMain.h"
#include "app/controller/mode_keys.h"
#include "dialogs/rectask/SDlgOptionRectask.h"
#include "engine/sources/IRecSrcDShow.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/mode_results.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_task_counters.h"
#include "modes/watermark/CWtmrkListData.h"
#include "platform/kit/window/quiet_events.h"
#include "ui/camera/SDlgCamera.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "ui/mainwnd/SDlgMain.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

namespace SOUI {
namespace {

constexpr int kCameraBuilderModeType = 3;
constexpr int kSwitchOn = 1;

CBllMain& Controller() { return *CBllMain::GetInstance(); }

}  // namespace

void SDlgMain::ShowModeAgain() { SelectMode(Controller().record.modes, Controller().setting); }

BOOL SDlgMain::OnToolCommand(const std::wstring& name) {
  if (name == L"btn_moreSetting") {
    Controller().ShowSettings();
  } else if (name == L"btn_camera_configure") {
    OnCameraConfigure();
  } else if (name == L"btn_fresh_windows") {
    Controller().ShowModeOptions();
  } else if (name == L"btn_show_operate") {
    Controller().ShowKeyboardOptionDlg();
    ShowModeAgain();
  } else if (name == L"btn_show_wtmark") {
    Controller().EditWatermarks();
    ShowModeAgain();
  } else if (name == L"btn_subsection" || name == L"btn_auto_stop" || name == L"btn_createTask") {
    RunRecordingOptions(name == L"btn_subsection"  ? SDlgOptionRectask::kPageSegments
                        : name == L"btn_auto_stop" ? SDlgOptionRectask::kPageAutoStop
                                                   : SDlgOptionRectask::kPageTimer);
  } else {
    return FALSE;
  }
  return TRUE;
}

void SDlgMain::RunRecordingOptions(int page) {
  SDlgOptionRectask options(page);
  options.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd());
  ShowModeAgain();
}

BOOL SDlgMain::OnSelChanging(const std::wstring& name, int oldIndex, int newIndex) {
  auto* combo = FindChildByName2<SComboBoxEx>(name);
  if (!combo) return FALSE;
  // An item chosen again: a mode shows its options again (the custom area's region); the same
  // camera or size changes nothing.
  const bool again = oldIndex == newIndex;
  if (name == L"cbb_mode") {
    OnModeChanging(oldIndex, newIndex);
  } else if (name == L"cbb_dshow_normal" || name == L"cbb_dshow_mode") {
    if (again) return TRUE;
    // "关闭" carries a negative value: the camera picture goes off.
    const int index = combo->GetCurSel();
    const std::wstring device = index >= 0 && combo->GetItemData(index) >= 0 ? combo->GetLBText(index) : L"";
    Controller().record.SetCameraDevice(device);
    ShowModeAgain();
  } else if (name == L"cbb_dshow_resolution") {
    if (again) return TRUE;
    const int index = combo->GetCurSel();
    if (index >= 0) Controller().record.ResetCameraSource(combo->GetLBText(index));
    ShowModeAgain();
  } else {
    return FALSE;
  }
  return TRUE;
}

void SDlgMain::OnModeChanging(int oldIndex, int newIndex) {
  auto* combo = FindChildByName2<SComboBoxEx>(L"cbb_mode");
  if (!combo || newIndex < 0) return;
  const int newDigit = static_cast<int>(combo->GetItemData(newIndex));
  const int oldDigit = oldIndex >= 0 ? static_cast<int>(combo->GetItemData(oldIndex)) : 0;
  if (Controller().SwitchToCameraMode(newDigit, oldDigit) != kModeNotRecording) return;
  QuietEvents quiet(combo);
  combo->SetCurSel(oldIndex);
}

BOOL SDlgMain::OnSwitch(const std::wstring& name, int position) {
  CFileSetting& setting = Controller().setting;
  const int on = position == kSwitchOn ? 1 : 0;
  if (name == L"slider_auto_stop") {
    setting.autoStopOn = on;
    Controller().CheckSegmentAutoStop(setting.autoStopOn);
  } else if (name == L"slider_subsection") {
    setting.segmentsOn = on;
    Controller().CheckSegmentAutoStop(setting.segmentsOn);
  } else if (name == L"slider_show_operate") {
    if (SDlgTipKeyboardMouse* keystrokes = ExistingKeyMouseTipWnd()) keystrokes->SetEnable(on != 0);
  } else if (name == L"slider_show_wtmark") {
    setting.watermarkOn = on;
    const std::shared_ptr<CWtmrkListData>& list = Controller().wtmrkList;
    if (on && (!list || list->GetWtmrkOrder().empty())) Controller().EditWatermarks();
  } else {
    return FALSE;
  }
  ShowModeAgain();
  return TRUE;
}

void SDlgMain::OnCameraConfigure() {
  CMgrMode& modes = Controller().record.modes;
  const std::wstring key = modes.GetCurrentKey() == kModeKeyDshow ? kModeKeyDshow : kModeKeyCamera;
  const ModeBuilderPtr builder = modes.FindBuilder(key);
  if (IRecSrcDShow* camera = builder ? GetTaskDShowSource(builder->GetRecTask()) : nullptr) camera->ShowVideoConfig();
}

void SDlgMain::ToggleCameraPicture() {
  const ModeBuilderPtr builder = Controller().record.modes.GetCurrentBuilder();
  if (builder && builder->GetModeType() == kCameraBuilderModeType) return;
  if (GetCameraTaskKinds() & kCameraDeviceLoad) return;
  CameraDeviceList devices;
  GetCameraDeviceMap(devices);
  if (devices.empty()) return;
  std::wstring device = Controller().setting.lastCamera;
  if (device.empty()) device = Utf8ToWideStr(devices.begin()->first);
  // The key turns a shown picture off again.
  if (GetCameraDlg()->IsWindowVisible()) device.clear();
  Controller().record.SetCameraDevice(device);
  ShowModeAgain();
}

}  // namespace SOUI
