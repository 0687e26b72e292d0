#include "tests/ui/filelist/file_list_window.h"

#include <pugixml.hpp>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/paths/app_data_files.h"
#include "app/startup/control_factories.h"
#include "platform/kit/controls/listview/SItemPanel.h"
#include "platform/kit/controls/listview/SMCListView.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "tests/support/pump_events.h"
#include "tests/support/server_dpi.h"
#include "tests/uikit/uikit_test_app.h"
#include "ui/camera/SDlgCamera.h"
#include "ui/mainwnd/MainViews.h"
#include "ui/mainwnd/SDlgMain.h"
#include "uikit/host/SDlgBase.h"
#include "uikit/registry/CMgrDlgRecall.h"
#include "uikit/resources/ui_resources_setup.h"
#include "velmaris_named_id_table/named_ids.h"

using namespace SOUI;

namespace {

constexpr int kMenuRowHeight = 32;
constexpr int kMenuRowInset = 20;

void CollectTexts(SWindow* window, std::wstring& out) {
  if (!window->GetWindowText().empty() && window->IsVisible(TRUE)) out += window->GetWindowText() + L"\n";
  for (int i = 0; i < window->GetChildrenCount(); ++i) CollectTexts(window->GetChild(i), out);
}

}  // namespace

UserScript& UserScript::Then(std::function<bool()> when, std::function<void()> act) {
  steps_.push_back({std::move(when), std::move(act)});
  return *this;
}

bool UserScript::Run() {
  size_t next = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (next < steps_.size() && steps_[next].when()) steps_[next++].act();
  });
  poll.start(20);
  QElapsedTimer timer;
  timer.start();
  while (next < steps_.size() && timer.elapsed() < 60000) PumpEvents(20);
  return next == steps_.size();
}

void FileListWindow::SetUp() {
  ControllerMain::SetUp();
  if (IsSkipped()) return;
  uikit_test::App();
  RegisterControlFactories();
  uiSetup_ = SetUpUiResources(nullptr, kNamedIdTable, kNamedIdTableCount);
  mainViews_ = std::make_unique<MainViews>();
  // Run again on a scaled desktop, the windows take its scale as the program's do.
  if (InAScaledRun()) SLayoutSize::setDefUnit(SLayoutSize::dp);
  input_.MovePointer(0, 0);
}

void FileListWindow::TearDown() {
  // The main view made the camera window with its camera list; it goes before the views and the
  // application, as at the program's shut-down.
  DeleteCameraDlg();
  ControllerMain::TearDown();
  mainViews_.reset();
  if (uiSetup_) TearDownUiResources(std::move(uiSetup_));
  SLayoutSize::setDefUnit(SLayoutSize::px);
}

CBllMain* FileListWindow::Restart() {
  CBllMain* controller = NewController();
  SDlgMain* main = GetMainDlg();
  main->ShowWindow(SW_SHOW);
  main->ShowFileListPage();
  main->UpdateLayout();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(main->GetNativeWidget()->windowHandle()));
  ActivateMain();
  return controller;
}

std::vector<std::wstring> FileListWindow::RecordFiles(int count) {
  std::vector<std::wstring> files;
  for (int i = 0; i < count; ++i) {
    const std::string file = RecordCurrent(std::chrono::milliseconds(300 + 400 * i));
    if (file.empty()) break;
    files.push_back(Utf8ToWideStr(file));
    if (!PumpUntil([&] { return CBllMain::GetInstance()->fileList.getCount() >= i + 1; })) break;
  }
  GetMainDlg()->ShowFileListPage();
  GetMainDlg()->UpdateLayout();
  return files;
}

void FileListWindow::ActivateMain() {
  QWidget* main = GetMainDlg()->GetNativeWidget();
  main->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(main->windowHandle()));
}

SMCListView* FileListWindow::List() const { return GetMainDlg()->FindChildByName2<SMCListView>(L"lv_file"); }

SItemPanel* FileListWindow::Row(int position) const {
  GetMainDlg()->UpdateLayout();
  return List() ? List()->GetItemPanel(position) : nullptr;
}

QPoint FileListWindow::RowControl(int position, const wchar_t* name) const {
  SItemPanel* row = Row(position);
  SWindow* control = row ? row->FindChildByName(name) : nullptr;
  if (!control) return {};
  const CRect rc = control->GetWindowRect();
  return GetMainDlg()->GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

SDlgBase* FileListWindow::TopDialog() {
  CMgrDlgRecall* registry = CMgrDlgRecall::Instance();
  if (registry->IsDlgStackEmpty()) return nullptr;
  auto* dialog = dynamic_cast<SDlgBase*>(SNativeWnd::FromHwnd(registry->GetTopHwnd()));
  if (!dialog || !dialog->IsWindowVisible()) return nullptr;
  QWindow* window = dialog->GetNativeWidget()->windowHandle();
  return window && window->isExposed() ? dialog : nullptr;
}

std::wstring FileListWindow::TopDialogTexts() {
  std::wstring texts;
  if (SDlgBase* dialog = TopDialog()) {
    dialog->UpdateLayout();
    CollectTexts(dialog->GetRoot(), texts);
  }
  return texts;
}

QPoint FileListWindow::DialogControl(const wchar_t* name) {
  SDlgBase* dialog = TopDialog();
  SWindow* control = dialog ? dialog->FindChildByName(name) : nullptr;
  if (!control) return {};
  const CRect rc = control->GetWindowRect();
  return dialog->GetNativeWidget()->mapToGlobal(QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2));
}

QRect FileListWindow::MenuOpenedAt(QPoint at) {
  const QWidget* main = GetMainDlg()->GetNativeWidget();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != main && w->isVisible() && w->geometry().contains(at) && w->windowHandle() && w->windowHandle()->isExposed())
      return w->geometry();
  return {};
}

bool FileListWindow::MenuShownAt(QPoint at) { return !MenuOpenedAt(at).isEmpty(); }

QPoint FileListWindow::MenuRow(QPoint at, int index) {
  const int scale = GetMainDlg()->GetScale();
  const int inset = kMenuRowInset * scale / 100, height = kMenuRowHeight * scale / 100;
  return MenuOpenedAt(at).topLeft() + QPoint(inset, height * index + height / 2);
}

std::vector<std::wstring> FileListWindow::StoredPaths() const {
  std::vector<std::wstring> paths;
  pugi::xml_document doc;
  if (!doc.load_file(WideToUtf8Str(GetFileListDataPath()).c_str())) return paths;
  for (pugi::xml_node item : doc.child("content").children("item"))
    paths.push_back(Utf8ToWideStr(item.attribute("path").as_string()));
  return paths;
}
