#include "ui/mainwnd/MainViews.h"

#include "app/controller/CBllMain.h"
#include "app/startup/splash_steps.h"
#include "dialogs/keyboard/SDlgOptionKeyboard.h"
#include "dialogs/region/SDlgOptionCrop.h"
#include "dialogs/settings/SDlgOptionApp.h"
#include "services/recommend/CbllRecommend.h"
#include "services/usage/usage_events.h"
#include "ui/camera/SDlgDShow.h"
#include "ui/countdown/SDlgCountDown.h"
#include "ui/cropview/SDlgCropView.h"
#include "ui/flash/SDlgShinig.h"
#include "ui/flow/SDlgFlow.h"
#include "ui/keystroke/SDlgTipKeyboardMouse.h"
#include "ui/mainwnd/SDlgLoading.h"
#include "ui/mainwnd/SDlgMain.h"
#include "ui/picker/SDlgOptionSelWindow.h"
#include "ui/paint/SDlgPaintTool.h"
#include "ui/recordbar/SPartRecordBar.h"
#include "ui/tips/SDlgTipDeleteFile.h"
#include "ui/watch/SDlgTipWindowChange.h"
#include "uikit/msgbox/SDlgTipChina.h"
#include "uikit/registry/CMgrDlgRecall.h"

using SOUI::SDlgMain;

namespace {

// The main window once it exists as a window.
SDlgMain* LiveMain() {
  SDlgMain* main = GetMainDlg();
  return main->m_hWnd ? main : nullptr;
}

// The drawing window once the tool bar has one; nothing is made here (the controller makes both
// at its start).
SOUI::SDlgPaint* LivePaint() {
  SOUI::SDlgPaintTool* tool = FindPaintToolDlg();
  SOUI::SDlgPaint* paint = tool ? tool->GetPaintWnd() : nullptr;
  return paint && paint->m_hWnd ? paint : nullptr;
}

}  // namespace

MainViews::MainViews() { SetRecordViews(this); }

MainViews::~MainViews() {
  SetRecordViews(nullptr);
  for (auto& [hwnd, watcher] : watchers_) watcher->DestroyWindow();
}

void MainViews::SelectMode(CMgrMode& modes, CFileSetting& setting) {
  if (SDlgMain* main = LiveMain()) main->SelectMode(modes, setting);
}

void MainViews::UpdateFromMode(CFileSetting& setting) {
  if (SDlgMain* main = LiveMain(); main && main->GetRecordBar()) main->GetRecordBar()->UpdateFromMode(setting);
}

void MainViews::ShowRecordState(IModeBuilder* builder, CFileSetting& setting) {
  if (SDlgMain* main = LiveMain()) main->OnRecordStateChanged(builder, setting);
  GetFlowDlg()->UpdateState(builder, &setting);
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
  GetFlowDlg()->SetTime(0);
  if (SOUI::SDlgPaintTool* tool = FindPaintToolDlg()) tool->ShowBoardEx(false, true);
}

void MainViews::ShowFileListPage() {
  if (SDlgMain* main = LiveMain()) main->ShowFileListPage();
}

void MainViews::ReportRecordingUsage(const FileListItem& item, IModeBuilder* builder, CFileSetting& setting) {
  ::ReportRecordingUsage(item, builder, setting);
}

int MainViews::RunCountDown(HWND parent, int monitorIndex) {
  SOUI::SDlgCountDown countDown;
  if (!parent) countDown.SetCenterMonitor(monitorIndex);
  countDown.SetOpenedHandler([](SOUI::SDlgCountDown* shown) {
    if (SDlgMain* main = LiveMain()) main->SetCountDown(shown);
  });
  return static_cast<int>(countDown.DoModal(parent));
}

void MainViews::CreateKeyMouseTip() {
  SOUI::SDlgTipKeyboardMouse* tip = GetKeyMouseTipWnd();
  if (tip->m_hWnd) return;
  tip->Create(nullptr);
  tip->SendMessage(WM_INITDIALOG);
  tip->ShowWindow(SW_HIDE);
}

void MainViews::CreateToolWindows() {
  SendStartupStep(StartupStep::kToolWindows);
  GetPaintToolDlg()->Create();
  GetFlowDlg()->Create();
}

HWND MainViews::GetPaintToolWindow() {
  SOUI::SDlgPaintTool* tool = FindPaintToolDlg();
  return tool ? tool->m_hWnd : nullptr;
}

HWND MainViews::GetPaintBoardWindow() {
  SOUI::SDlgPaint* paint = LivePaint();
  return paint ? paint->m_hWnd : nullptr;
}

void MainViews::MovePaintBoard(const RECT& rect) {
  if (SOUI::SDlgPaintTool* tool = FindPaintToolDlg()) tool->MoveBoard(rect.left, rect.top, rect.right, rect.bottom);
}

void MainViews::DeletePaintHistory() {
  if (SOUI::SDlgPaint* paint = LivePaint()) paint->DeleteHistoryFiles();
}

void MainViews::SavePaintSnapshot() {
  if (SOUI::SDlgPaint* paint = LivePaint()) paint->SaveHistorySnapshot();
  // Called as the drawing windows have just been shown over the whole monitor: the floating bar,
  // whose drawing button takes them away again, must stay above them.
  SOUI::SDlgFlow* flow = GetFlowDlg();
  if (flow->m_hWnd && flow->IsWindowVisible())
    flow->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

HWND MainViews::CreateCropView() {
  // The frame deletes itself with its window.
  auto* view = new SOUI::SDlgCropView(FindPaintToolDlg());
  const HWND hwnd = view->Create();
  if (!hwnd) delete view;
  return hwnd;
}

void MainViews::SetCropViewRegion(HWND view, int monitorIndex, const SourceCrop& insets) {
  auto* crop = dynamic_cast<SOUI::SDlgCropView*>(SOUI::SNativeWnd::FromHwnd(view));
  if (crop) crop->SetRegion(monitorIndex, insets.left, insets.top, insets.right, insets.bottom);
}

void MainViews::Flash(int left, int top, int right, int bottom) { GetShiningDlg()->Flash(left, top, right, bottom); }

void MainViews::ShowFlow(int show, int starting) { GetFlowDlg()->ShowFlow(show != 0, starting != 0); }

HWND MainViews::CreateMainWindow() {
  SendStartupStep(StartupStep::kMainWindow);
  return GetMainDlg()->Create(nullptr);
}

void MainViews::ReleaseMainWindowParts() {
  SDlgMain* main = LiveMain();
  if (!main) return;
  main->ReleaseFileList();
  main->ReleaseParts();
}

int MainViews::RunTipDeleteFile(const DeletePrompt& prompt, bool& deleteFile) {
  SOUI::SDlgTipDeleteFile tip(prompt, deleteFile);
  const int code = static_cast<int>(tip.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
  deleteFile = tip.GetDeleteFile();
  return code;
}

int MainViews::RunOptionApp() {
  SOUI::SDlgOptionApp options;
  return static_cast<int>(options.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
}

int MainViews::RunOptionKeyboard() {
  SOUI::SDlgOptionKeyboard options;
  return static_cast<int>(options.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
}

void MainViews::DeleteControllerWindows() {
  // Its tasks end here, while the web engine still runs.
  recommend_.reset();
  DeleteKeyMouseTipWnd();
  DeleteMainDlg();
  DeleteFlowDlg();
  DeletePaintToolDlg();
}

int MainViews::ShowRecommendDlg() {
  if (!recommend_) recommend_ = std::make_unique<CbllRecommend>();
  return recommend_->ShowRecommendDlg();
}

HWND MainViews::GetMainWindow() {
  SDlgMain* main = LiveMain();
  return main ? main->m_hWnd : nullptr;
}

HWND MainViews::GetLoadingWindow() {
  SDlgMain* main = LiveMain();
  return main && main->GetLoading() ? main->GetLoading()->m_hWnd : nullptr;
}

CropChoice MainViews::RunOptionCrop(IRecTask* task) {
  SOUI::SDlgOptionCrop dialog(task);
  CropChoice choice;
  choice.result = static_cast<int>(dialog.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
  choice.region = dialog.GetCropRect();
  choice.monitorIndex = dialog.GetMonitorIndex();
  return choice;
}

int MainViews::RunSelWindow(CaptureWindowInfo& chosen) {
  SOUI::SDlgOptionSelWindow picker;
  const auto result = static_cast<int>(picker.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
  if (result == SOUI::SDlgOptionSelWindow::kChosen) chosen = picker.GetAdapter()->GetSelectedWindow();
  return result;
}

int MainViews::RunTipWindowChange() {
  SOUI::SDlgTipWindowChange tip(false, CBllMain::GetInstance()->setting, GetMainWindow());
  return static_cast<int>(tip.DoModal(CMgrDlgRecall::Instance()->GetTopHwnd()));
}

HWND MainViews::CreateWindowWatcher(IRecSrcWindow* source) {
  auto watcher = std::make_unique<SOUI::SDlgTipWindowChange>(true, CBllMain::GetInstance()->setting, GetMainWindow());
  const HWND hwnd = watcher->Create(nullptr);
  if (!hwnd) return nullptr;
  watcher->SendMessage(WM_INITDIALOG);
  watcher->Observe(true, source);
  watchers_[hwnd] = std::move(watcher);
  return hwnd;
}

void MainViews::DestroyWindowWatcher(HWND watcher) {
  const auto found = watchers_.find(watcher);
  if (found == watchers_.end()) return;
  found->second->DestroyWindow();
  watchers_.erase(found);
}

HWND MainViews::CreateDevicePreview() {
  // The window deletes itself with its native window, which the mode closes.
  auto* preview = new SOUI::SDlgDShow;
  const HWND hwnd = preview->Create();
  if (!hwnd) delete preview;
  return hwnd;
}

void MainViews::ShowDevicePreview(HWND preview, int show, IRecTask* task) {
  auto* window = dynamic_cast<SOUI::SDlgDShow*>(SOUI::SNativeWnd::FromHwnd(preview));
  if (!window) return;
  window->SetTask(task);
  window->ShowPreview(show != 0);
}
