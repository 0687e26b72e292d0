#include "tests/support/ScriptedModeHost.h"

#include <algorithm>

#include "app/settings/CFileSetting.h"
#include "engine/sources/IRecSrcWindow.h"
#include "foundation/text/text_convert.h"

namespace {

std::string Numbers(std::initializer_list<long long> values) {
  std::string text;
  for (long long v : values) text += (text.empty() ? "" : ",") + std::to_string(v);
  return "(" + text + ")";
}

}  // namespace

ScriptedModeHost::ScriptedModeHost() : setting_(std::make_unique<CFileSetting>()) { SetModeHost(this); }

ScriptedModeHost::~ScriptedModeHost() { SetModeHost(nullptr); }

CFileSetting* ScriptedModeHost::GetSetting() { return setting_.get(); }

int ScriptedModeHost::ApplyAudioDeviceSetting(IRecSrc* source) {
  Note("ApplyAudioDeviceSetting" + Numbers({source ? source->GetType() : -1}));
  return 1;
}

int ScriptedModeHost::ApplyAudioDeviceSettings(IRecTask*) {
  Note("ApplyAudioDeviceSettings");
  return 1;
}

void ScriptedModeHost::SetRecallConfig(IRecOutput*, const RecOutputConfig& config) {
  Note("SetRecallConfig");
  recallConfig = config;
}

void ScriptedModeHost::ShowFlow(int show, int flag) {
  Note("ShowFlow" + Numbers({show, flag}));
  if (duringShowFlow) duringShowFlow(show);
}

int ScriptedModeHost::RunCountDown(HWND parent, int monitorIndex) {
  Note("RunCountDown" + Numbers({parent ? 1 : 0, monitorIndex}));
  if (duringCountDown) duringCountDown();
  return 0;
}

void ScriptedModeHost::Flash(int left, int top, int right, int bottom) {
  Note("Flash" + Numbers({left, top, right, bottom}));
}

void ScriptedModeHost::MovePaintBoard(const RECT& r) { Note("MovePaintBoard" + Numbers({r.left, r.top, r.right, r.bottom})); }

void ScriptedModeHost::DeletePaintHistory() { Note("DeletePaintHistory"); }

void ScriptedModeHost::SavePaintSnapshot() { Note("SavePaintSnapshot"); }

CropChoice ScriptedModeHost::RunOptionCrop(IRecTask*) {
  Note("RunOptionCrop");
  return cropChoice;
}

HWND ScriptedModeHost::CreateCropView() {
  Note("CreateCropView");
  return makeCropView ? makeCropView() : nullptr;
}

void ScriptedModeHost::SetCropViewRegion(HWND view, int monitorIndex, const SourceCrop& c) {
  Note("SetCropViewRegion" + Numbers({view ? 1 : 0, monitorIndex, c.left, c.top, c.right, c.bottom}));
}

int ScriptedModeHost::ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) {
  Note("ShowTip");
  tips.push_back(WideToUtf8Str(title) + "|" + WideToUtf8Str(line) + "|" + WideToUtf8Str(okText));
  return 1;
}

HWND ScriptedModeHost::CreateDevicePreview() {
  Note("CreateDevicePreview");
  return devicePreview;
}

void ScriptedModeHost::ShowDevicePreview(HWND preview, int show, IRecTask* task) {
  Note("ShowDevicePreview" + Numbers({preview == devicePreview ? 1 : 0, show, task ? 1 : 0}));
  previewTask = task;
}

int ScriptedModeHost::RunSelWindow(CaptureWindowInfo& chosen) {
  Note("RunSelWindow");
  if (pickerResult == 101) chosen = pickedWindow;
  return pickerResult;
}

int ScriptedModeHost::RunTipWindowChange() {
  Note("RunTipWindowChange");
  return tipWindowChangeAnswer;
}

HWND ScriptedModeHost::CreateWindowWatcher(IRecSrcWindow* source) {
  const auto window = source ? reinterpret_cast<std::uintptr_t>(source->GetWindowHost()) : 0;
  Note("CreateWindowWatcher" + Numbers({static_cast<long long>(window)}));
  return watcherWindow;
}

void ScriptedModeHost::DestroyWindowWatcher(HWND watcher) {
  Note("DestroyWindowWatcher" + Numbers({watcher == watcherWindow ? 1 : 0}));
}

bool ScriptedModeHost::Saw(const std::string& request) const {
  return std::find(requests_.begin(), requests_.end(), request) != requests_.end();
}
