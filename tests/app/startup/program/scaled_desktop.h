#pragma once
// A desktop scaled to 150 %: the X server's resources say 144 dpi, as a desktop's scaling setting
// writes them, and the program's main window grows by half.

#include "platform/win32/core/types.h"
#include "tests/support/server_dpi.h"

namespace program_test {

inline constexpr int kScaledMainWidth = 902 * 3 / 2;

// Whether the main window shows at 150 % (into `rc`): 1.5 × 902 wide, its start button drawn
// 1.5 × (16 + 78) from the right edge, 1.5 × (41 + 35) down.
bool ShownAtOneHundredFiftyPercent(HWND main, RECT& rc);
// The start button's pixel looked at, for a failure's message.
unsigned long ScaledStartButtonPixel(const RECT& rc);

}  // namespace program_test
