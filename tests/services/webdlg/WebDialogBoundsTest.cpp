// A web dialog never outgrows the work area of its monitor: a page larger than the screen scrolls
// inside a window that lies within it, its buttons within reach of the pointer.
#include <gtest/gtest.h>

#include "platform/win32/monitors/monitors.h"
#include "services/webdlg/wke_dlg_sizes.h"
#include "tests/services/webdlg/web_dialog_fixture.h"
#include "tests/support/qt_eventually.h"
#include "uikit/controls/webkit/SWkeWebkit.h"

using namespace webdlg_test;

namespace {

RECT WorkAreaOf(SOUI::SHostWnd& dlg) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorFromWindow(dlg.m_hWnd, MONITOR_DEFAULTTONEAREST), &info);
  return info.rcWork;
}

bool Within(const SOUI::CRect& window, const RECT& area) {
  return window.left >= area.left && window.top >= area.top && window.right <= area.right &&
         window.bottom <= area.bottom;
}

TEST_F(WebDialogTest, APageTallerThanTheScreenScrollsInsideAnAboutDialogWithinTheWorkArea) {
  const std::string page = ServePage(
      "tall.html",
      "<html><body style='margin:0'><div style='width:500px;height:100000px;position:relative'>"
      "<button style='position:absolute;left:0;top:0;width:120px;height:60px' onclick='jsAboutDlgNotify(-1, \"\")'>"
      "close</button></div><script>jsAboutDlgNotify(2, 'https://about.example/ready')</script></body></html>");
  UseServices(page);
  NotingDialog dlg;
  dlg.SetKind(kWkeDlgKindAbout);
  const SOUI::INT_PTR result = Run(dlg, [&](NotingDialog& d, XTestInput& input) {
    ASSERT_EVENTUALLY_WITHIN(WebView(d)->IsVisible() && WebView(d)->GetContentSize().cy >= 100000, kPageMs);
    // Fitted: the page's width, the work area's height.
    const RECT area = WorkAreaOf(d);
    ASSERT_EVENTUALLY_WITHIN(d.GetWindowRect().Width() == WindowSizeFor(d, SIZE{500, 0}).cx, kPageMs);
    EXPECT_EQ(d.GetWindowRect().Height(), area.bottom - area.top);
    EXPECT_TRUE(Within(d.GetWindowRect(), area));
    // The page's script has run: it takes clicks.
    ASSERT_EVENTUALLY_WITHIN(!Opened().empty(), kPageMs);
    const QPoint button = OnPage(d, 60, 30);
    input.Click(button.x(), button.y());
  });
  EXPECT_EQ(result, 8);
}

TEST(WebDialogBounds, TheFrameShrinksToTheWorkAreaLessItsPaddingAndTheWindowMovesInsideIt) {
  const RECT area{1920, 0, 3840, 1040};
  const SIZE padding{14, 14};
  const struct {
    SIZE frame;
    SIZE bounded;
  } sizes[] = {
      {{500, 300}, {500, 300}},
      {{500, 100000}, {500, 1026}},
      {{100000, 300}, {1906, 300}},
      {{1906, 1026}, {1906, 1026}},
  };
  for (const auto& c : sizes) {
    const SIZE bounded = BoundWkeDlgFrame(c.frame, padding, area);
    EXPECT_EQ(bounded.cx, c.bounded.cx) << c.frame.cx << "x" << c.frame.cy;
    EXPECT_EQ(bounded.cy, c.bounded.cy) << c.frame.cx << "x" << c.frame.cy;
  }
  const struct {
    RECT window;
    RECT inside;
  } places[] = {
      {{2000, 100, 2500, 400}, {2000, 100, 2500, 400}},
      {{2000, -40, 2514, 1000}, {2000, 0, 2514, 1040}},
      {{3600, 900, 4100, 1200}, {3340, 740, 3840, 1040}},
      {{1800, 500, 2300, 800}, {1920, 500, 2420, 800}},
      {{1900, -10, 4000, 1100}, {1920, 0, 4020, 1110}},
  };
  for (const auto& c : places) {
    const RECT inside = KeepWkeDlgInside(c.window, area);
    EXPECT_TRUE(inside.left == c.inside.left && inside.top == c.inside.top && inside.right == c.inside.right &&
                inside.bottom == c.inside.bottom)
        << c.window.left << "," << c.window.top << " -> " << inside.left << "," << inside.top;
  }
}

}  // namespace
