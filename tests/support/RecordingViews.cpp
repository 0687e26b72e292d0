#include "tests/support/RecordingViews.h"

#include <algorithm>

#include "app/modeset/CMgrMode.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"

RecordingViews::RecordingViews() { SetRecordViews(this); }

RecordingViews::~RecordingViews() { SetRecordViews(nullptr); }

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

int RecordingViews::ShowTip(const std::wstring&, const std::wstring&, const std::wstring&) {
  Note("ShowTip");
  return 1;
}

int RecordingViews::ShowMessage(const std::wstring&, const std::wstring& line1, const std::wstring&,
                                const std::wstring&, const std::wstring&) {
  Note("ShowMessage:" + WideToUtf8Str(line1));
  if (duringMessage) duringMessage();
  return messageAnswer;
}

int RecordingViews::RunDialog(std::string name) {
  Note(std::move(name));
  if (duringDialog) duringDialog();
  return dialogAnswer;
}

int RecordingViews::RunOptionApp() { return RunDialog("RunOptionApp"); }
int RecordingViews::RunWtmrkEditor(const std::shared_ptr<CAdapterListWtmrk>&) { return RunDialog("RunWtmrkEditor"); }
int RecordingViews::RunOptionKeyboard() { return RunDialog("RunOptionKeyboard"); }

int RecordingViews::Count(const std::string& request) const {
  return static_cast<int>(std::count(requests_.begin(), requests_.end(), request));
}
