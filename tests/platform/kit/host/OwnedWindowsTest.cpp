#include "platform/kit/host/owned_windows.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "tests/platform/kit/kit_test_app.h"

using namespace SOUI;

namespace {

// A box opens above the program's windows that stay on top and take clicks, and only those: the
// keystroke display, which the mouse passes through, would have made every box stay on top of
// other programs too while it showed.
TEST(OwnedWindowsTest, OnlyAWindowThatStaysOnTopAndTakesClicksHoldsABoxOnTop) {
  kit_test::App();
  struct Case {
    const char* what;
    Qt::WindowFlags flags;
    bool counts;
  };
  const Case cases[] = {
      {"an ordinary window", Qt::Window, false},
      {"the floating bar", Qt::Window | Qt::WindowStaysOnTopHint, true},
      {"the keystroke display", Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window(nullptr, c.flags);
    EXPECT_EQ(StaysOnTopAndTakesClicks(window), c.counts);
    window.show();
    EXPECT_EQ(OwnTopmostWindowShown(nullptr), c.counts);
    EXPECT_FALSE(OwnTopmostWindowShown(&window));
    window.hide();
    EXPECT_FALSE(OwnTopmostWindowShown(nullptr));
  }
}

}  // namespace
