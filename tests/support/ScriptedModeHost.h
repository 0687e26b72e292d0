#pragma once
// A mode host for tests: installed while it lives, it notes every request the builders make (in
// order, as text such as "ShowFlow(1,1)") and answers from what the test set: its own settings
// (read from the current data folder), window handles, and what the countdown does meanwhile.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/builders/IModeHost.h"

class ScriptedModeHost : public IModeHost {
 public:
  ScriptedModeHost();
  ~ScriptedModeHost() override;
  ScriptedModeHost(const ScriptedModeHost&) = delete;
  ScriptedModeHost& operator=(const ScriptedModeHost&) = delete;

  CFileSetting* GetSetting() override;
  int ApplyAudioDeviceSetting(IRecSrc* source) override;
  int ApplyAudioDeviceSettings(IRecTask* task) override;
  void SetRecallConfig(IRecOutput* output, const RecOutputConfig& config) override;
  HWND GetMainWindow() override { return mainWindow; }
  HWND GetLoadingWindow() override { return loadingWindow; }
  void ShowFlow(int show, int flag) override;
  int RunCountDown(HWND parent, int monitorIndex) override;
  void Flash(int left, int top, int right, int bottom) override;
  HWND GetPaintToolWindow() override { return paintToolWindow; }
  HWND GetPaintBoardWindow() override { return paintBoardWindow; }
  void MovePaintBoard(const RECT& rect) override;
  void DeletePaintHistory() override;
  void SavePaintSnapshot() override;
  // Notes "RunOptionCrop" and answers `cropChoice`.
  CropChoice RunOptionCrop(IRecTask* task) override;
  // Notes "CreateCropView" and answers what `makeCropView` makes (null without it).
  HWND CreateCropView() override;
  // Notes "SetCropViewRegion(<1 with a view, else 0>,index,left,top,right,bottom)".
  void SetCropViewRegion(HWND view, int monitorIndex, const SourceCrop& insets) override;
  int ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) override;
  // Notes "CreateDevicePreview" and gives `devicePreview`.
  HWND CreateDevicePreview() override;
  // Notes "ShowDevicePreview(<1 when it is devicePreview>,<show>,<1 with a task>)" and keeps the task.
  void ShowDevicePreview(HWND preview, int show, IRecTask* task) override;
  // Notes "RunSelWindow"; confirmed it hands over `pickedWindow`.
  int RunSelWindow(CaptureWindowInfo& chosen) override;
  // Notes "RunTipWindowChange" and answers `tipWindowChangeAnswer`.
  int RunTipWindowChange() override;
  // Notes "CreateWindowWatcher(<the source's window id>)" and gives `watcherWindow`.
  HWND CreateWindowWatcher(IRecSrcWindow* source) override;
  void DestroyWindowWatcher(HWND watcher) override;

  // The requests so far, oldest first; Clear forgets them.
  const std::vector<std::string>& Requests() const { return requests_; }
  void Clear() { requests_.clear(); }
  bool Saw(const std::string& request) const;

  HWND mainWindow = nullptr;
  HWND loadingWindow = nullptr;
  HWND paintToolWindow = nullptr;
  HWND paintBoardWindow = nullptr;
  HWND devicePreview = nullptr;
  // The task the preview was last asked to show (null after a hide).
  IRecTask* previewTask = nullptr;
  // The window picker's end and, when confirmed, the window chosen.
  int pickerResult = 100;
  CaptureWindowInfo pickedWindow{};
  int tipWindowChangeAnswer = 1;
  HWND watcherWindow = nullptr;
  // Runs inside RunCountDown, as things the user does while the countdown's loop runs.
  std::function<void()> duringCountDown;
  // Runs inside ShowFlow with its `show`, as what happens while the floating bar is shown or hidden.
  std::function<void(int show)> duringShowFlow;
  // What the region dialog answers, and the frame windows the host makes.
  CropChoice cropChoice;
  std::function<HWND()> makeCropView;
  // The last configuration handed over for the recall.
  std::optional<RecOutputConfig> recallConfig;
  // The texts of the notices shown (UTF-8).
  std::vector<std::string> tips;

 private:
  void Note(std::string request) { requests_.push_back(std::move(request)); }

  std::unique_ptr<CFileSetting> setting_;
  std::vector<std::string> requests_;
};
