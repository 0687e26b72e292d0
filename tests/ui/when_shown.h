#pragma once
// Runs work on a window once it is on the screen, from whatever loop is running then (a modal
// window's own loop starts before the window is shown).
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "platform/kit/host/SNativeWnd.h"
#include "tests/uikit/uikit_test_app.h"

namespace ui_test {

inline void WhenShown(SOUI::SNativeWnd& wnd, std::function<void()> act) {
  uikit_test::Later([&wnd, act = std::move(act)] {
    if (!wnd.m_hWnd || !wnd.IsWindowVisible()) return WhenShown(wnd, act);
    QWindow* w = wnd.GetNativeWidget()->windowHandle();
    const bool exposed = w && QTest::qWaitForWindowExposed(w);
    EXPECT_TRUE(exposed);
    if (exposed) act();
  });
}

}  // namespace ui_test
