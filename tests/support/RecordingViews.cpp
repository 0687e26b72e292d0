#include "tests/support/RecordingViews.h"

#include <algorithm>

#include "app/modeset/CMgrMode.h"
#include "engine/task/IRecTask.h"
#include "modes/builders/IModeBuilder.h"
#include "foundation/text/text_convert.h"
#include "platform/win32/core/windows.h"

RecordingViews::RecordingViews() { SetRecordViews(this); }

RecordingViews::~RecordingViews() {
  SetRecordViews(nullptr);
  DeleteControllerWindows();
}

HWND RecordingViews::GetMainWindow() { return mainWindow_ ? mainWindow_->m_hWnd : nullptr; }

HWND RecordingViews::CreateMainWindow() {
  Note("CreateMainWindow");
  mainWindow_ = std::make_unique<TestMainWindow>();
  return mainWindow_->Create(nullptr, 0, 0, 0, 0);
}

void RecordingViews::DeleteControllerWindows() {
  if (!mainWindow_) return;
  if (IsWindow(mainWindow_->m_hWnd)) mainWindow_->DestroyWindow();
  mainWindow_.reset();
}

void RecordingViews::SelectMode(CMgrMode& modes, CFileSetting&) {
  Note("SelectMode");
  if (IRecTask* task = modes.GetCurrentRecTask()) task->SetOutputChannel(kPreviewChannel);
}

void RecordingViews::UpdateFromMode(CFileSetting&) { Note("UpdateFromMode"); }

void RecordingViews::ShowFlow(int show, int flag) {
  Note("ShowFlow(" + std::to_string(show) + "," + std::to_string(flag) + ")");
}

int RecordingViews::RunCountDown(HWND, int monitorIndex) {
  Note("RunCountDown(" + std::to_string(monitorIndex) + ")");
  if (duringCountDown) duringCountDown();
  return 0;
}

CropChoice RecordingViews::RunOptionCrop(IRecTask*) {
  Note("RunOptionCrop");
  return cropChoice;
}

int RecordingViews::ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) {
  Note("ShowTip");
  return showTip ? showTip(title, line, okText) : 1;
}

int RecordingViews::ShowMessage(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                                const std::wstring& okText, const std::wstring& noText) {
  Note("ShowMessage:" + WideToUtf8Str(line1));
  return showMessage ? showMessage(title, line1, line2, okText, noText) : messageAnswer;
}

HWND RecordingViews::CreateDevicePreview() {
  Note("CreateDevicePreview");
  return devicePreview;
}

void RecordingViews::ShowDevicePreview(HWND, int show, IRecTask*) {
  Note("ShowDevicePreview(" + std::to_string(show) + ")");
}

void RecordingViews::ReportRecordingUsage(const FileListItem&, IModeBuilder* builder, CFileSetting&) {
  Note("ReportRecordingUsage:" + std::to_string(builder ? builder->GetModeType() : -1));
}

int RecordingViews::RunDialog(std::string name) {
  Note(std::move(name));
  if (duringDialog) duringDialog();
  return dialogAnswer;
}

int RecordingViews::RunOptionApp() { return RunDialog("RunOptionApp"); }
int RecordingViews::RunWtmrkEditor(const std::shared_ptr<CWtmrkListData>&) { return RunDialog("RunWtmrkEditor"); }
int RecordingViews::RunOptionKeyboard() { return RunDialog("RunOptionKeyboard"); }
int RecordingViews::ShowRecommendDlg() { return RunDialog("ShowRecommendDlg"); }

int RecordingViews::Count(const std::string& request) const {
  return static_cast<int>(std::count(requests_.begin(), requests_.end(), request));
}

int RecordingViews::RunSelWindow(CaptureWindowInfo& chosen) {
  Note("RunSelWindow");
  chosen = pickedWindow;
  return 101;
}

int RecordingViews::RunTipWindowChange() {
  Note("RunTipWindowChange");
  return tipWindowChange ? tipWindowChange() : 1;
}
