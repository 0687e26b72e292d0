// The work area: the monitor less the panels that reach into it, from the struts' numbers and
// from real panels under a window manager on the test display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/win32/monitors/monitors.h"
#include "platform/win32/monitors/work_area.h"
#include "tests/engine/window_helper/WindowManagerRun.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/StrutPanel.h"

namespace {

constexpr SIZE kRoot{3840, 1080};
constexpr RECT kFirst{0, 0, 1920, 1080};
constexpr RECT kSecond{1920, 0, 3840, 1080};

ScreenStrut Bottom(LONG height, LONG fromX, LONG toX) { return ScreenStrut{0, 0, 0, height, 0, 0, 0, 0, 0, 0, fromX, toX}; }
ScreenStrut Top(LONG height, LONG fromX, LONG toX) { return ScreenStrut{0, 0, height, 0, 0, 0, 0, 0, fromX, toX, 0, 0}; }
ScreenStrut Left(LONG width) { return ScreenStrut{width, 0, 0, 0, 0, 1079, 0, 0, 0, 0, 0, 0}; }
ScreenStrut Right(LONG width) { return ScreenStrut{0, width, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0}; }

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

TEST(WorkArea, PanelsTakeTheirRoomOnlyFromTheMonitorsTheyReachInto) {
  struct Case {
    const char* what;
    RECT monitor;
    std::vector<ScreenStrut> struts;
    RECT work;
  } const cases[] = {
      {"no panel", kFirst, {}, kFirst},
      {"bottom panel on the first monitor", kFirst, {Bottom(40, 0, 1919)}, RECT{0, 0, 1920, 1040}},
      {"the same panel leaves the second whole", kSecond, {Bottom(40, 0, 1919)}, kSecond},
      {"a panel across both", kSecond, {Bottom(40, 0, 3839)}, RECT{1920, 0, 3840, 1040}},
      {"top panel, the larger of two", kSecond, {Top(24, 1920, 3839), Top(30, 2000, 2100)}, RECT{1920, 30, 3840, 1080}},
      {"left edge of the root: the first monitor only", kFirst, {Left(60)}, RECT{60, 0, 1920, 1080}},
      {"left edge of the root is not the second's", kSecond, {Left(60)}, kSecond},
      {"right edge of the root: the second monitor only", kSecond, {Right(48)}, RECT{1920, 0, 3792, 1080}},
      {"right edge of the root is not the first's", kFirst, {Right(48)}, kFirst},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT work = WorkAreaOf(c.monitor, kRoot, c.struts);
    EXPECT_TRUE(SameRect(work, c.work)) << work.left << "," << work.top << "," << work.right << "," << work.bottom;
  }
}

RECT WorkOf(int index) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(MonitorHandleAt(index), &info);
  return info.rcWork;
}

TEST(WorkArea, RealPanelsUnderAWindowManagerAndTheWholeMonitorWithout) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  {
    // Without a window manager nobody lists the panel.
    StrutPanel panel(0, 1920, 40);
    EXPECT_TRUE(SameRect(WorkOf(0), kFirst));
  }
  WindowManagerRun manager;
  ASSERT_TRUE(manager.running());
  for (bool partial : {true, false}) {
    SCOPED_TRACE(partial ? "partial strut" : "plain strut");
    StrutPanel panel(1920, 3840, 40, partial);
    ASSERT_TRUE(Eventually([&] { return panel.IsListed(); }));
    // A plain strut spans its whole edge, so it reaches into both monitors. The window manager
    // works the areas out after it lists the panel.
    const RECT first = partial ? kFirst : RECT{0, 0, 1920, 1040};
    EXPECT_TRUE(Eventually([&] { return SameRect(WorkOf(0), first); }));
    EXPECT_TRUE(Eventually([&] { return SameRect(WorkOf(1), RECT{1920, 0, 3840, 1040}); }));
  }
}

TEST(WorkArea, MonitorFromRectTakesTheLargestOverlapElseByTheFlags) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  struct Case {
    RECT rect;
    DWORD flags;
    HMONITOR want;
  } const cases[] = {
      {RECT{1800, 0, 2100, 100}, MONITOR_DEFAULTTONULL, MonitorHandleAt(1)},
      {RECT{1700, 0, 2000, 100}, MONITOR_DEFAULTTONULL, MonitorHandleAt(0)},
      {RECT{4000, 0, 4100, 100}, MONITOR_DEFAULTTONULL, nullptr},
      {RECT{4000, 0, 4100, 100}, MONITOR_DEFAULTTONEAREST, MonitorHandleAt(1)},
      {RECT{4000, 0, 4100, 100}, MONITOR_DEFAULTTOPRIMARY, MonitorHandleAt(0)},
  };
  for (const Case& c : cases) EXPECT_EQ(MonitorFromRect(&c.rect, c.flags), c.want) << c.rect.left;
}

}  // namespace
