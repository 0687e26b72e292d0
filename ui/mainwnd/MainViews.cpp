#include "ui/mainwnd/MainViews.h"

#include "ui/mainwnd/SDlgLoading.h"
#include "ui/mainwnd/SDlgMain.h"
#include "ui/recordbar/SPartRecordBar.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

using SOUI::SDlgMain;

namespace {

// The main window once it exists as a window.
SDlgMain* LiveMain() {
  SDlgMain* main = GetMainDlg();
  return main->m_hWnd ? main : nullptr;
}

}  // namespace

MainViews::MainViews() { SetRecordViews(this); }

MainViews::~MainViews() { SetRecordViews(nullptr); }

void MainViews::SelectMode(CMgrMode& modes, CFileSetting& setting) {
  if (SDlgMain* main = LiveMain()) main->SelectMode(modes, setting);
}

void MainViews::UpdateFromMode(CFileSetting& setting) {
  if (SDlgMain* main = LiveMain(); main && main->GetRecordBar()) main->GetRecordBar()->UpdateFromMode(setting);
}

void MainViews::ShowRecordState(IModeBuilder* builder, CFileSetting& setting) {
  if (SDlgMain* main = LiveMain()) main->OnRecordStateChanged(builder, setting);
}

int MainViews::ShowMessage(const std::wstring& title, const std::wstring& line1, const std::wstring& line2,
                           const std::wstring& okText, const std::wstring& noText) {
  if (answerYes_) return 1;
  SOUI::SDlgTipChina box(title, line1, line2, L"", okText, noText);
  return static_cast<int>(box.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
}

int MainViews::ShowTip(const std::wstring& title, const std::wstring& line, const std::wstring& okText) {
  SOUI::SDlgTipChina box(title, okText, L"");
  box.AddLine(line);
  return static_cast<int>(box.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
}

void MainViews::TidyAfterRecording() {
  if (SDlgMain* main = LiveMain(); main && main->GetRecordBar()) main->GetRecordBar()->ResetRecordTime();
}

void MainViews::ShowFileListPage() {
  if (SDlgMain* main = LiveMain()) main->ShowFileListPage();
}

HWND MainViews::CreateMainWindow() { return GetMainDlg()->Create(nullptr); }

void MainViews::DeleteControllerWindows() { DeleteMainDlg(); }

void MainViews::ReleaseMainWindowParts() {
  if (SDlgMain* main = LiveMain()) main->ReleaseParts();
}

HWND MainViews::GetMainWindow() {
  SDlgMain* main = LiveMain();
  return main ? main->m_hWnd : nullptr;
}

HWND MainViews::GetLoadingWindow() {
  SDlgMain* main = LiveMain();
  return main && main->GetLoading() ? main->GetLoading()->m_hWnd : nullptr;
}
