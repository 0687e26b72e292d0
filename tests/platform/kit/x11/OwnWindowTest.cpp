#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/process/window_functions.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/qt_eventually.h"

using namespace SOUI;

namespace {

TEST(OwnWindowOnX11Test, ProcessLayerReachesHostWindowsByHandle) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  kit_test::App();
  SHostWnd host;
  ASSERT_NE(host.Create(nullptr, 100, 120, 160, 90), nullptr);
  host.ShowWindow(SW_SHOWNOACTIVATE);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host.GetNativeWidget()->windowHandle()));
  RECT rc{};
  ASSERT_EVENTUALLY(::GetWindowRect(host.m_hWnd, &rc) && rc.right - rc.left == 160);
  EXPECT_EQ(rc.left, 100);
  EXPECT_EQ(rc.top, 120);
  EXPECT_EQ(rc.bottom - rc.top, 90);
  HWND hwnd = host.m_hWnd;
  host.DestroyWindow();
  EXPECT_FALSE(::GetWindowRect(hwnd, &rc));
}

}  // namespace
