// What a start and a stop do to the main window and its loading window, on the test display with
// a window manager: both are our own kit windows, as in the program.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>

#include "app/settings/CFileSetting.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/CModeBuilderVoice.h"
#include "platform/kit/host/SHostWnd.h"
#include "platform/win32/process/window_functions.h"
#include "platform/win32/process/x_connection.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/modes/builders/CapturingOutput.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/platform/win32/folders/ScratchHome.h"
#include "tests/support/ScriptedModeHost.h"
#include "tests/support/qt_eventually.h"

namespace {

constexpr int kWaitMs = 10000;

// Bottom first.
std::vector<std::uint32_t> Stacking() {
  const XConnection* x = GetXConnection();
  return x ? PropertyLongs(*x, x->screen->root, "_NET_CLIENT_LIST_STACKING") : std::vector<std::uint32_t>{};
}

bool DirectlyBelow(HWND lower, HWND upper) {
  const auto list = Stacking();
  const auto a = XWindowOf(lower), b = XWindowOf(upper);
  if (!a || !b) return false;
  const auto i = std::find(list.begin(), list.end(), *a), j = std::find(list.begin(), list.end(), *b);
  return i != list.end() && j != list.end() && i + 1 == j;
}

RECT Rect(HWND hwnd) {
  RECT r{0, 0, 0, 0};
  ::GetWindowRect(hwnd, &r);
  return r;
}

TEST(MainWindowSteps, StartIconifiesTheMainWindowAndStopRestoresItWithTheLoadingWindowBelow) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs the test X server";
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  kit_test::App();
  ScratchHome home;
  ScriptedModeHost host;
  host.GetSetting()->outDir = Utf8ToWideStr((home.Root() / "videos").string());
  host.GetSetting()->countdownOn = 0;

  SOUI::SHostWnd main, loading, other;
  ASSERT_NE(main.Create(nullptr, 300, 200, 420, 260), nullptr);
  ASSERT_NE(loading.Create(nullptr, 0, 0, 120, 80), nullptr);
  ASSERT_NE(other.Create(nullptr, 100, 100, 200, 150), nullptr);
  main.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main.GetNativeWidget()->windowHandle()));
  host.mainWindow = main.m_hWnd;
  host.loadingWindow = loading.m_hWnd;

  CModeBuilderVoice builder;
  CapturingOutput output;
  builder.SetRecOutput(&output);
  ASSERT_EQ(builder.StartStop(1), 1);
  EXPECT_EQ(output.starts, 1);
  ASSERT_EVENTUALLY_WITHIN(::IsIconic(main.m_hWnd), kWaitMs);
  // Another window comes up meanwhile, above the place the main window had.
  other.ShowWindow(SW_SHOW);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(other.GetNativeWidget()->windowHandle()));

  output.AddState(IRecOutput::kStateActive);  // as the real output's start does
  ASSERT_EQ(builder.StartStop(0), 101);
  ASSERT_EVENTUALLY_WITHIN(!::IsIconic(main.m_hWnd) && ::IsWindowVisible(loading.m_hWnd), kWaitMs);
  ASSERT_EVENTUALLY_WITHIN(DirectlyBelow(loading.m_hWnd, main.m_hWnd), kWaitMs);
  const RECT m = Rect(main.m_hWnd), l = Rect(loading.m_hWnd);
  EXPECT_EQ(l.left, m.left);
  EXPECT_EQ(l.top, m.top);
  EXPECT_EQ(l.right, m.right);
  EXPECT_EQ(l.bottom, m.bottom);
  EXPECT_EQ(output.stops, 1);
}

}  // namespace
