#pragma once
// Record views for tests: installed while they live, they note what the controller asked (as text
// such as "SelectMode" or "UpdateFromMode"), bind the current mode's scene to the preview's output
// channel on SelectMode as the main view does, and answer the window operations like a mode host
// with no windows (the countdown runs what the test set).
#include <functional>
#include <string>
#include <vector>

#include "app/controller/IRecordViews.h"

class RecordingViews : public IRecordViews {
 public:
  static constexpr int kPreviewChannel = 7;

  RecordingViews();
  ~RecordingViews() override;
  RecordingViews(const RecordingViews&) = delete;
  RecordingViews& operator=(const RecordingViews&) = delete;

  void SelectMode(CMgrMode& modes, CFileSetting& setting) override;
  void UpdateFromMode(CFileSetting& setting) override;
  HWND GetMainWindow() override { return mainWindow; }
  HWND GetLoadingWindow() override { return nullptr; }
  void ShowFlow(int show, int flag) override;
  int RunCountDown(HWND parent, int monitorIndex) override;
  void Flash(int, int, int, int) override { Note("Flash"); }
  HWND GetPaintToolWindow() override { return nullptr; }
  HWND GetPaintBoardWindow() override { return nullptr; }
  void MovePaintBoard(const RECT&) override { Note("MovePaintBoard"); }
  void DeletePaintHistory() override { Note("DeletePaintHistory"); }
  void SavePaintSnapshot() override { Note("SavePaintSnapshot"); }
  int ShowTip(const std::wstring&, const std::wstring&, const std::wstring&) override;
  void ShowRecordState(IModeBuilder*, CFileSetting&) override { Note("ShowRecordState"); }
  // Notes "ShowMessage:<first line>" and answers `messageAnswer`.
  int ShowMessage(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                  const std::wstring& okText, const std::wstring& noText) override;
  void TidyAfterRecording() override { Note("TidyAfterRecording"); }
  void ShowFileListPage() override { Note("ShowFileListPage"); }
  // Each notes its name, runs what the test set for it and answers `dialogAnswer`.
  int RunOptionApp() override;
  int RunWtmrkEditor(const std::shared_ptr<CAdapterListWtmrk>&) override;
  int RunOptionKeyboard() override;

  const std::vector<std::string>& Requests() const { return requests_; }
  int Count(const std::string& request) const;
  void Clear() { requests_.clear(); }

  std::function<void()> duringCountDown;
  int messageAnswer = 1;
  // Runs while a message box is open, as the events of its modal loop would.
  std::function<void()> duringMessage;
  std::function<void()> duringDialog;
  int dialogAnswer = 100;
  HWND mainWindow = nullptr;

 private:
  void Note(std::string request) { requests_.push_back(std::move(request)); }
  int RunDialog(std::string name);

  std::vector<std::string> requests_;
};
