#pragma once
// The record views of the real program: the controller's calls into the windows land on the main
// window, its record bar, its loading window, the floating bar, the countdown, the keystroke
// display, the screenshot flash, the camera mode's recording window, the custom area's region dialog, the window mode's picker,
// warning and watchers, the drawing tool bar with its drawing window, and the frame of the custom
// area, and the recommendation for the recorded files, made on first use and gone with the
// controller's windows.
//
// Threading: user-interface thread only.
#include <map>
#include <memory>

#include "app/controller/IRecordViews.h"

class CbllRecommend;

namespace SOUI {
class SDlgTipWindowChange;
}

class MainViews : public IRecordViews {
 public:
  // Installed while it lives.
  MainViews();
  ~MainViews() override;
  MainViews(const MainViews&) = delete;
  MainViews& operator=(const MainViews&) = delete;

  // From now on every question with OK and No is answered OK without showing it (the program
  // leaves because it was told to by the system).
  void AnswerEveryQuestionYes() { answerYes_ = true; }

  void SelectMode(CMgrMode& modes, CFileSetting& setting) override;
  void UpdateFromMode(CFileSetting& setting) override;
  void ShowRecordState(IModeBuilder* builder, CFileSetting& setting) override;
  int ShowMessage(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                  const std::wstring& okText, const std::wstring& noText) override;
  void TidyAfterRecording() override;
  void ShowFileListPage() override;
  // Event "1" to the service client, its counts taken from the recording's own builder.
  void ReportRecordingUsage(const FileListItem& item, IModeBuilder* builder, CFileSetting& setting) override;
  void CreateKeyMouseTip() override;
  void CreateToolWindows() override;
  HWND CreateMainWindow() override;
  void ReleaseMainWindowParts() override;
  int RunTipDeleteFile(const DeletePrompt& prompt, bool& deleteFile) override;
  int RunOptionApp() override;
  int RunOptionKeyboard() override;
  std::shared_ptr<CWtmrkListData> MakeAdapterListWtmrk() override;
  int RunWtmrkEditor(const std::shared_ptr<CWtmrkListData>& list) override;
  void DeleteControllerWindows() override;
  int ShowRecommendDlg() override;

  HWND GetMainWindow() override;
  HWND GetLoadingWindow() override;
  void ShowFlow(int show, int starting) override;
  int RunCountDown(HWND parent, int monitorIndex) override;
  void Flash(int left, int top, int right, int bottom) override;
  HWND GetPaintToolWindow() override;
  HWND GetPaintBoardWindow() override;
  void MovePaintBoard(const RECT& rect) override;
  void DeletePaintHistory() override;
  void SavePaintSnapshot() override;
  HWND CreateCropView() override;
  void SetCropViewRegion(HWND view, int monitorIndex, const SourceCrop& insets) override;
  int ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) override;
  CropChoice RunOptionCrop(IRecTask* task) override;
  int RunSelWindow(CaptureWindowInfo& chosen) override;
  int RunTipWindowChange() override;
  HWND CreateWindowWatcher(IRecSrcWindow* source) override;
  HWND CreateDevicePreview() override;
  void ShowDevicePreview(HWND preview, int show, IRecTask* task) override;
  void DestroyWindowWatcher(HWND watcher) override;

 private:
  bool answerYes_ = false;
  std::map<HWND, std::unique_ptr<SOUI::SDlgTipWindowChange>> watchers_;
  std::unique_ptr<CbllRecommend> recommend_;
};
