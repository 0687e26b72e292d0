#include <string>

#include "app/controller/mode_keys.h"
#include "app/modeset/CMgrMode.h"
#include "engine/output/IRecOutput.h"
#include "engine/sources/IRecSrcDShow.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/task_sources.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_task_counters.h"
#include "platform/kit/window/quiet_events.h"
#include "ui/camera/SDlgCamera.h"
#include "ui/mainwnd/SViewMain.h"
#include "ui/mainwnd/main_view_tables.h"
#include "uikit/controls/combobox/SComboBoxEx.h"

namespace SOUI {
namespace {

constexpr int kCameraModeType = 3;
constexpr wchar_t kResolutionLoadingText[] = L"加载中...";
constexpr int kBuiltWhileLoading = 1;
constexpr int kBuiltLoaded = 0;

bool DevicesLoading() { return (GetCameraTaskKinds() & kCameraDeviceLoad) != 0; }

bool RecordingOrStarting(IModeBuilder* builder) {
  IRecOutput* output = builder ? builder->GetRecOutput() : nullptr;
  return output && (output->HasState(IRecOutput::kStateActive) || output->HasState(IRecOutput::kStateStarting));
}

// The camera source of the mode's scene: the camera mode's own, else the camera picture's.
IRecSrcDShow* ChosenCameraSource(CMgrMode& modes, IModeBuilder* builder, int modeType) {
  IRecTask* task = modeType == kCameraModeType && builder ? builder->GetRecTask() : modes.GetRecTask(kModeKeyCamera);
  return GetTaskDShowSource(task);
}

void FillCameraCombo(SComboBoxEx* combo, const CameraDeviceList& devices, bool loading, bool recording,
                     bool withOffItem) {
  if (!combo) return;
  combo->ResetContent();
  const CameraComboContent content = CameraComboFor(devices, loading, recording, withOffItem);
  for (const CameraComboItem& item : content.items) combo->InsertItem(-1, item.text, -1, item.data);
  combo->EnableWindow(content.enabled ? TRUE : FALSE, TRUE);
}

}  // namespace

void SViewMain::FillCameraLists(CMgrMode& modes, IModeBuilder* builder, int modeType) {
  const bool recording = RecordingOrStarting(builder);
  CameraDeviceList devices;
  GetCameraDeviceMap(devices);
  const bool loading = DevicesLoading();
  QuietEvents quietNormal(cbbCamera_), quietMode(cbbCameraMode_);
  // A list built from loaded devices stays; one built while they loaded is built again once they
  // are. (Telling the two apart by the combo's disabled flag fails: the recording state enables
  // the combos whatever they hold, and a "加载中..." shown enabled would then stay for good.)
  const int built = loading ? kBuiltWhileLoading : kBuiltLoaded;
  const bool empty = (cbbCameraMode_ && cbbCameraMode_->GetCount() == 0) || (cbbCamera_ && cbbCamera_->GetCount() == 0);
  if (empty || cameraListsBuilt_ != built) {
    FillCameraCombo(cbbCameraMode_, devices, loading, recording, false);
    FillCameraCombo(cbbCamera_, devices, loading, recording, true);
    cameraListsBuilt_ = built;
  }

  IRecSrcDShow* source = ChosenCameraSource(modes, builder, modeType);
  const int index = CameraDeviceIndex(devices, source ? source->GetVideoDeviceId() : std::string());
  for (SComboBoxEx* combo : {cbbCameraMode_, cbbCamera_})
    if (combo) combo->SetCurSel(index);

  const CameraRows rows = CameraRowsFor(modeType);
  // The camera window shows the overlay's picture only beside a screen, and only with a device.
  GetCameraDlg()->ShowCamera(rows.cameraRow && source && !source->GetVideoDeviceId().empty());
  if (rows.refreshCameraMode) modes.RefreshCameraSources(1, kModeKeyDshow);
  if (winCameraRow_) winCameraRow_->SetVisible(rows.cameraRow ? TRUE : FALSE, TRUE);
  if (winCameraModeRow_) winCameraModeRow_->SetVisible(rows.cameraModeRow ? TRUE : FALSE, TRUE);
}

void SViewMain::FillResolutionList(CMgrMode& modes, IModeBuilder* builder, int modeType) {
  if (modeType != kCameraModeType || !cbbResolution_) return;
  QuietEvents quiet(cbbResolution_);
  cbbResolution_->ResetContent();
  const bool recording = RecordingOrStarting(builder);
  const bool loading = DevicesLoading();
  IRecSrcDShow* source = ChosenCameraSource(modes, builder, modeType);
  if (!loading && source) {
    int selected = 0;
    int index = 0;
    const std::string current = source->GetResolution();
    for (const auto& [name, value] : source->GetResolutionList()) {
      cbbResolution_->InsertItem(-1, Utf8ToWideStr(value), -1, index);
      if (value == current) selected = index;
      ++index;
    }
    cbbResolution_->SetCurSel(selected);
    cbbResolution_->EnableWindow(recording ? FALSE : TRUE, TRUE);
    return;
  }
  cbbResolution_->InsertItem(-1, kResolutionLoadingText, -1, 0);
  cbbResolution_->SetCurSel(0);
  cbbResolution_->EnableWindow(!recording && !loading ? TRUE : FALSE, TRUE);
}

}  // namespace SOUI
