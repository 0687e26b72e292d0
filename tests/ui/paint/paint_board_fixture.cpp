#include "tests/ui/paint/paint_board_fixture.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <filesystem>

#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

namespace paint_test {
namespace {
constexpr int kWindowX = 60;
constexpr int kWindowY = 40;
}  // namespace

void PaintBoardTest::SetUp() {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  SOUI::RegisterPaintBoard(kit_test::App());
  ASSERT_TRUE(folder.isValid());
}

void PaintBoardTest::TearDown() { Close(); }

void PaintBoardTest::Show(const std::wstring& attributes, bool withFolder) {
  host = std::make_unique<SOUI::SHostWnd>(L"LAYOUT:test_paint_board");
  ASSERT_NE(host->Create(nullptr, kWindowX, kWindowY, 0, 0), nullptr);
  host->GetRoot()->CreateChildren(L"<paintBoard name=\"pb\" pos=\"0,0,-0,-0\" " + attributes + L"/>");
  board = host->FindChildByName2<SOUI::SPaintBoard>(L"pb");
  ASSERT_NE(board, nullptr);
  if (withFolder) board->SetHistoryFolder(folder.path().toStdWString());
  host->ShowWindow(SW_SHOW);
  host->UpdateLayout();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host->GetNativeWidget()->windowHandle()));
  ASSERT_EVENTUALLY(board->GetCanvas() != nullptr);
}

void PaintBoardTest::Close() {
  if (host && host->m_hWnd) host->DestroyWindow();
  host.reset();
  board = nullptr;
}

QPoint PaintBoardTest::OnScreen(int x, int y) const { return host->GetNativeWidget()->mapToGlobal(QPoint(x, y)); }

unsigned PaintBoardTest::CanvasPixel(int x, int y) const {
  const QImage* image = board->GetCanvas()->GetImage();
  return reinterpret_cast<const QRgb*>(image->constScanLine(y))[x];
}

QImage PaintBoardTest::CanvasImage() const { return board->GetCanvas()->GetImage()->copy(); }

std::vector<std::string> PaintBoardTest::HistoryNames() const {
  std::vector<std::string> names;
  for (const std::wstring& path : board->GetHistoryFiles()) {
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(folder.path().toStdString()));
    names.push_back(std::filesystem::path(path).filename().string());
  }
  return names;
}

std::string PaintBoardTest::FolderPath(const std::string& name) const {
  return (std::filesystem::path(folder.path().toStdString()) / name).string();
}

void PaintBoardTest::Activate() {
  QWidget* widget = host->GetNativeWidget();
  widget->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(widget->windowHandle()));
}

namespace {

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

}  // namespace

void PaintBoardTest::UnmapFromOutside() {
  QWidget* widget = host->GetNativeWidget();
  xcb_unmap_window(Connection(), static_cast<xcb_window_t>(widget->winId()));
  xcb_flush(Connection());
  ASSERT_EVENTUALLY(!widget->windowHandle()->isExposed());
  ASSERT_TRUE(widget->isVisible());
}

void PaintBoardTest::MapFromOutside() {
  QWidget* widget = host->GetNativeWidget();
  xcb_map_window(Connection(), static_cast<xcb_window_t>(widget->winId()));
  xcb_flush(Connection());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget->windowHandle()));
}

unsigned RawOpaque(SOUI::COLORREF color) {
  return 0xFF000000u | (SOUI::GetRValue(color) << 16) | (SOUI::GetGValue(color) << 8) | SOUI::GetBValue(color);
}

}  // namespace paint_test
