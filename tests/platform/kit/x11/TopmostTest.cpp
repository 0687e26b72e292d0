// "Always on top" turned on and off for a window on the screen: the window keeps its native window
// and the native children in it (a preview draws into one), and the flag reaches Qt.
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>

#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/core/windows.h"
#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

TEST(TopmostTest, AShownWindowKeepsItsNativeWindowAndChildrenWhenMadeTopmostAndBack) {
  kit_test::App();
  SHostWnd host(L"LAYOUT:real_host");
  ASSERT_NE(host.Create(nullptr, 300, 200, 0, 0), nullptr);
  host.ShowWindow(SW_SHOW);
  QWidget* window = host.GetNativeWidget();
  auto* child = new QWidget(window);
  child->setAttribute(Qt::WA_NativeWindow);
  child->setGeometry(10, 10, 100, 80);
  child->show();
  const WId windowId = window->winId();
  const WId childId = child->winId();

  for (HWND insertAfter : {HWND_TOPMOST, HWND_NOTOPMOST}) {
    SCOPED_TRACE(insertAfter == HWND_TOPMOST ? "topmost" : "not topmost");
    host.SetWindowPos(insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->winId(), windowId);
    EXPECT_EQ(child->winId(), childId);
    EXPECT_EQ(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint), insertAfter == HWND_TOPMOST);
    EXPECT_EQ(window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), insertAfter == HWND_TOPMOST);
  }
}

}  // namespace
