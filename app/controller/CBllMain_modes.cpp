#include "app/controller/CBllMain.h"
#include "app/controller/IRecordViews.h"
#include "app/controller/controller_box_texts.h"
#include "app/controller/mode_keys.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/mode_results.h"
#include "modes/camera/camera_device_tables.h"
#include "modes/camera/camera_task_counters.h"
#include "uikit/toast/SDlgToast.h"

namespace {

constexpr wchar_t kLoadingLine[] = L"正在加载设备信息中，请稍后操作!";
constexpr wchar_t kNoDeviceLine[] = L"未检测到视频设备!";
constexpr wchar_t kSegmentAutoStopToast[] = L"“分段录制”和“自动结束录制”不可同时使用";

constexpr int kCameraDevicesLoading = 1;
constexpr int kCameraDevicesFound = 0;
constexpr int kCameraDevicesNone = -1;

int CameraDeviceState() {
  if (GetCameraTaskKinds() & kCameraDeviceLoad) return kCameraDevicesLoading;
  CameraDeviceList devices;
  GetCameraDeviceMap(devices);
  return devices.empty() ? kCameraDevicesNone : kCameraDevicesFound;
}

}  // namespace

std::wstring GetModeKeyByDigit(int digit) {
  switch (digit) {
    case '2': return kModeKeyFullscreen;
    case '3': return kModeKeyCrop;
    case '4': return kModeKeyDshow;
    case '5': return kModeKeyVarious;
    case '6': return kModeKeyVoice;
    case '7': return kModeKeyWindow;
    default: return {};
  }
}

int CBllMain::ShowModeOptions() {
  const std::wstring key = record.modes.GetCurrentKey();
  const ModeBuilderPtr builder = record.modes.FindBuilder(key);
  if (!builder) return kModeNothing;
  const int result = builder->ShowOptions(1);
  if (result != kModeNothing) record.SwitchMode(key);
  return result;
}

int CBllMain::SwitchToCameraMode(int newDigit, int previousDigit) {
  const std::wstring newKey = GetModeKeyByDigit(newDigit);
  const std::wstring previousKey = GetModeKeyByDigit(previousDigit);
  const int devices = CameraDeviceState();
  if (newDigit == '4' && devices != kCameraDevicesFound) {
    const wchar_t* line = devices == kCameraDevicesLoading ? kLoadingLine : kNoDeviceLine;
    GetRecordViews()->ShowMessage(kControllerBoxTitle, line, L"", kControllerBoxOk, L"");
    return kModeNotRecording;
  }
  record.SwitchMode(newKey);
  const ModeBuilderPtr builder = record.modes.FindBuilder(newKey);
  const int result = builder ? builder->ShowOptions(0) : kModeDone;
  record.SwitchMode(result == kModeNotRecording ? previousKey : newKey);
  return result;
}

int CBllMain::CheckSegmentAutoStop(int& out) {
  if (!setting.autoStopOn || !setting.segmentsOn) return 0;
  GetToast()->Show(kSegmentAutoStopToast, L"");
  out = 0;
  return -1;
}

SDlgToast* CBllMain::GetToast() {
  if (!toast_) {
    toast_.reset(new SDlgToast());
    toast_->Create();
  }
  return toast_.get();
}

void CBllMain::ToastDeleter::operator()(SDlgToast* toast) const { delete toast; }
