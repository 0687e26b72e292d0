// A window dragged by its caption where no window manager runs: nobody takes the move Qt asks of
// the window system, so the caption moves the window itself, following the pointer.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include "platform/kit/controls/registry/stock_controls.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/XTestInput.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

TEST(CaptionMoveTest, WithoutAWindowManagerADraggedCaptionMovesTheWindowByThePointersPath) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  SOUI::RegisterStockControls(kit_test::App());
  SHostWnd host(L"LAYOUT:caption_host");
  ASSERT_NE(host.Create(nullptr, 200, 150, 0, 0), nullptr);
  host.ShowWindow(SW_SHOW);
  QWidget* window = host.GetNativeWidget();
  ASSERT_EVENTUALLY(window->isVisible() && window->geometry().topLeft() == QPoint(200, 150));
  QTest::qWait(200);

  XTestInput input;
  // Paced so that the caption sees each motion with the button held.
  input.MovePointer(250, 170);
  QTest::qWait(100);
  input.Press();
  for (int step = 1; step <= 10; ++step) {
    QTest::qWait(40);
    input.MovePointer(250 + 30 * step, 170 + 20 * step);
  }
  QTest::qWait(100);
  input.Release();
  ASSERT_EVENTUALLY(window->geometry().topLeft() == QPoint(500, 350)) << "at " << window->geometry().x() << ","
                                                                      << window->geometry().y();

  // Released, the pointer moves on alone.
  input.MovePointer(900, 700);
  QTest::qWait(300);
  EXPECT_EQ(window->geometry().topLeft(), QPoint(500, 350));
  host.DestroyWindow();
}

}  // namespace
