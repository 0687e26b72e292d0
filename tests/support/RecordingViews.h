#pragma once
// Record views for tests: installed while they live, they note what the controller asked (as text
// such as "SelectMode" or "UpdateFromMode"), bind the current mode's scene to the preview's output
// channel on SelectMode as the main view does, and answer the window operations like a mode host
// with no windows (the countdown runs what the test set). The controller's Init gets a main window
// from them (TestMainWindow), which they hand over from then on and delete with the controller.
#include <functional>
#include <string>
#include <vector>

#include <memory>

#include "app/controller/IRecordViews.h"
#include "tests/support/TestMainWindow.h"

class RecordingViews : public IRecordViews {
 public:
  static constexpr int kPreviewChannel = 7;

  RecordingViews();
  ~RecordingViews() override;
  RecordingViews(const RecordingViews&) = delete;
  RecordingViews& operator=(const RecordingViews&) = delete;

  void SelectMode(CMgrMode& modes, CFileSetting& setting) override;
  void UpdateFromMode(CFileSetting& setting) override;
  HWND GetMainWindow() override;
  // The saving window a stop shows behind the main window: `loadingWindow` (none by default).
  HWND GetLoadingWindow() override { return loadingWindow; }
  void ShowFlow(int show, int flag) override;
  int RunCountDown(HWND parent, int monitorIndex) override;
  void Flash(int, int, int, int) override { Note("Flash"); }
  HWND GetPaintToolWindow() override { return nullptr; }
  HWND GetPaintBoardWindow() override { return nullptr; }
  void MovePaintBoard(const RECT&) override { Note("MovePaintBoard"); }
  void DeletePaintHistory() override { Note("DeletePaintHistory"); }
  void SavePaintSnapshot() override { Note("SavePaintSnapshot"); }
  // Notes "RunOptionCrop" and answers `cropChoice`.
  CropChoice RunOptionCrop(IRecTask*) override;
  HWND CreateCropView() override { return nullptr; }
  void SetCropViewRegion(HWND, int, const SourceCrop&) override {}
  // Notes "ShowTip" and answers through `showTip` when set, else 1.
  int ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) override;
  void ShowRecordState(IModeBuilder*, CFileSetting&) override { Note("ShowRecordState"); }
  // Notes "ShowMessage:<first line>" and answers through `showMessage` when set, else with
  // `messageAnswer`.
  int ShowMessage(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                  const std::wstring& okText, const std::wstring& noText) override;
  void TidyAfterRecording() override { Note("TidyAfterRecording"); }
  void ShowFileListPage() override { Note("ShowFileListPage"); }
  // Notes "CreateDevicePreview" and gives `devicePreview`.
  HWND CreateDevicePreview() override;
  // Notes "ShowDevicePreview(<show>)".
  void ShowDevicePreview(HWND preview, int show, IRecTask* task) override;
  // Confirms with `pickedWindow`.
  int RunSelWindow(CaptureWindowInfo& chosen) override;
  // Notes "RunTipWindowChange" and answers through `tipWindowChange` when set, else 1 (go on).
  int RunTipWindowChange() override;
  // Each notes its name, runs what the test set for it and answers `dialogAnswer`.
  int RunOptionApp() override;
  int RunWtmrkEditor(const std::shared_ptr<CWtmrkListData>&) override;
  int RunOptionKeyboard() override;
  int ShowRecommendDlg() override;
  // Notes "ReportRecordingUsage:<the builder's mode type>" (none: -1).
  void ReportRecordingUsage(const FileListItem& item, IModeBuilder* builder, CFileSetting& setting) override;
  void CreateKeyMouseTip() override { Note("CreateKeyMouseTip"); }
  void CreateToolWindows() override { Note("CreateToolWindows"); }
  HWND CreateMainWindow() override;
  // Answers `wtmrkList`.
  std::shared_ptr<CWtmrkListData> MakeAdapterListWtmrk() override { return wtmrkList; }
  void ReleaseMainWindowParts() override { Note("ReleaseMainWindowParts"); }
  void DeleteControllerWindows() override;

  // The main window handed over, or null before the controller's Init and after its end.
  TestMainWindow* MainWindow() const { return mainWindow_.get(); }

  const std::vector<std::string>& Requests() const { return requests_; }
  int Count(const std::string& request) const;
  void Clear() { requests_.clear(); }

  std::function<void()> duringCountDown;
  HWND loadingWindow = nullptr;
  int messageAnswer = 1;
  HWND devicePreview = nullptr;
  CaptureWindowInfo pickedWindow{};
  CropChoice cropChoice;
  std::shared_ptr<CWtmrkListData> wtmrkList;
  std::function<int(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                    const std::wstring& okText, const std::wstring& noText)>
      showMessage;
  std::function<int(const std::wstring& title, const std::wstring& line, const std::wstring& okText)> showTip;
  std::function<void()> duringDialog;
  std::function<int()> tipWindowChange;
  int dialogAnswer = 100;

 private:
  void Note(std::string request) { requests_.push_back(std::move(request)); }
  int RunDialog(std::string name);

  std::vector<std::string> requests_;
  std::unique_ptr<TestMainWindow> mainWindow_;
};
