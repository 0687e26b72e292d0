#pragma once
// The mode host the recording part registers: it answers the controller's own operations (the
// settings, sound devices, the recall's copy of the configuration) and passes the window
// operations on to the record views.
//
// Threading: user-interface thread only.
#include "modes/builders/IModeHost.h"

class ControllerModeHost : public IModeHost {
 public:
  explicit ControllerModeHost(CFileSetting* setting) : setting_(setting) {}

  CFileSetting* GetSetting() override { return setting_; }
  int ApplyAudioDeviceSetting(IRecSrc* source) override;
  int ApplyAudioDeviceSettings(IRecTask* task) override;
  // The controller's recall of that output keeps the copy.
  void SetRecallConfig(IRecOutput* output, const RecOutputConfig& config) override;
  HWND GetMainWindow() override;
  HWND GetLoadingWindow() override;
  void ShowFlow(int show, int flag) override;
  int RunCountDown(HWND parent, int monitorIndex) override;
  void Flash(int left, int top, int right, int bottom) override;
  HWND GetPaintToolWindow() override;
  HWND GetPaintBoardWindow() override;
  void MovePaintBoard(const RECT& rect) override;
  void DeletePaintHistory() override;
  void SavePaintSnapshot() override;
  CropChoice RunOptionCrop(IRecTask* task) override;
  HWND CreateCropView() override;
  void SetCropViewRegion(HWND view, int monitorIndex, const SourceCrop& insets) override;
  int ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) override;
  HWND CreateDevicePreview() override;
  void ShowDevicePreview(HWND preview, int show, IRecTask* task) override;
  int RunSelWindow(CaptureWindowInfo& chosen) override;
  int RunTipWindowChange() override;
  HWND CreateWindowWatcher(IRecSrcWindow* source) override;
  void DestroyWindowWatcher(HWND watcher) override;

 private:
  CFileSetting* setting_;
};
