#include "tests/app/startup/program/scaled_desktop.h"

#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"

namespace program_test {

unsigned long ScaledStartButtonPixel(const RECT& rc) { return ScreenPixel(rc.right - 141, rc.top + 114); }

bool ShownAtOneHundredFiftyPercent(HWND main, RECT& rc) {
  return IsWindowVisible(main) && GetWindowRect(main, &rc) && rc.right - rc.left == kScaledMainWidth &&
         ScaledStartButtonPixel(rc) == kStartBlue;
}

}  // namespace program_test
