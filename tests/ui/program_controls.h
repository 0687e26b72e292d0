#pragma once
// The kit's application of a window test with every control the program's layouts use (the
// kit's stock controls and the program's own), registered once per test program.
#include "app/startup/control_factories.h"
#include "platform/kit/controls/registry/stock_controls.h"
#include "tests/platform/kit/kit_test_app.h"

namespace ui_test {

inline void RegisterProgramControls() {
  static const bool registered = [] {
    SOUI::RegisterStockControls(kit_test::App());
    RegisterControlFactories();
    return true;
  }();
  (void)registered;
}

}  // namespace ui_test
