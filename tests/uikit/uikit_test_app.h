#pragma once
// The kit's application for the window-kit extension tests, with the stock controls, and a helper
// that runs work once the innermost (modal) loop is running.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <functional>

#include "platform/kit/controls/registry/stock_controls.h"
#include "tests/platform/kit/kit_test_app.h"
#include "tests/support/pump_events.h"

namespace uikit_test {

inline SOUI::SApplication* App() {
  static SOUI::SApplication* app = [] {
    SOUI::SApplication* a = kit_test::App();
    SOUI::RegisterStockControls(a);
    return a;
  }();
  return app;
}

inline void Later(std::function<void()> f) { QTimer::singleShot(0, std::move(f)); }

// Processes events until `done` holds; false after a generous 30 s.
inline bool PumpUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 30000) return false;
    PumpEvents();
  }
  return true;
}

}  // namespace uikit_test
