#include "app/controller/ControllerModeHost.h"

#include "app/controller/IRecordViews.h"
#include "app/controller/COutRecallOfNormal.h"
#include "app/controller/audio_device_setting.h"
#include "engine/output/IRecOutput.h"

int ControllerModeHost::ApplyAudioDeviceSetting(IRecSrc* source) {
  return ::ApplyAudioDeviceSetting(source, *setting_);
}

int ControllerModeHost::ApplyAudioDeviceSettings(IRecTask* task) {
  return ::ApplyAudioDeviceSettings(task, *setting_);
}

HWND ControllerModeHost::GetMainWindow() { return GetRecordViews()->GetMainWindow(); }
HWND ControllerModeHost::GetLoadingWindow() { return GetRecordViews()->GetLoadingWindow(); }
void ControllerModeHost::ShowFlow(int show, int flag) { GetRecordViews()->ShowFlow(show, flag); }
int ControllerModeHost::RunCountDown(HWND parent, int monitorIndex) {
  return GetRecordViews()->RunCountDown(parent, monitorIndex);
}
void ControllerModeHost::Flash(int left, int top, int right, int bottom) {
  GetRecordViews()->Flash(left, top, right, bottom);
}
HWND ControllerModeHost::GetPaintToolWindow() { return GetRecordViews()->GetPaintToolWindow(); }
HWND ControllerModeHost::GetPaintBoardWindow() { return GetRecordViews()->GetPaintBoardWindow(); }
void ControllerModeHost::MovePaintBoard(const RECT& rect) { GetRecordViews()->MovePaintBoard(rect); }
void ControllerModeHost::DeletePaintHistory() { GetRecordViews()->DeletePaintHistory(); }
void ControllerModeHost::SavePaintSnapshot() { GetRecordViews()->SavePaintSnapshot(); }
CropChoice ControllerModeHost::RunOptionCrop(IRecTask* task) { return GetRecordViews()->RunOptionCrop(task); }
HWND ControllerModeHost::CreateCropView() { return GetRecordViews()->CreateCropView(); }
void ControllerModeHost::SetCropViewRegion(HWND view, int monitorIndex, const SourceCrop& insets) {
  GetRecordViews()->SetCropViewRegion(view, monitorIndex, insets);
}
int ControllerModeHost::ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) {
  return GetRecordViews()->ShowTip(title, line, okText);
}
HWND ControllerModeHost::CreateDevicePreview() { return GetRecordViews()->CreateDevicePreview(); }
void ControllerModeHost::ShowDevicePreview(HWND preview, int show, IRecTask* task) {
  GetRecordViews()->ShowDevicePreview(preview, show, task);
}
int ControllerModeHost::RunSelWindow(CaptureWindowInfo& chosen) { return GetRecordViews()->RunSelWindow(chosen); }
int ControllerModeHost::RunTipWindowChange() { return GetRecordViews()->RunTipWindowChange(); }
HWND ControllerModeHost::CreateWindowWatcher(IRecSrcWindow* source) {
  return GetRecordViews()->CreateWindowWatcher(source);
}
void ControllerModeHost::DestroyWindowWatcher(HWND watcher) { GetRecordViews()->DestroyWindowWatcher(watcher); }

void ControllerModeHost::SetRecallConfig(IRecOutput* output, const RecOutputConfig& config) {
  if (auto* recall = dynamic_cast<COutRecallOfNormal*>(output ? output->recall : nullptr)) recall->SetConfig(config);
}
