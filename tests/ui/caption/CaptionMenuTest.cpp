// The caption's menu opens under the menu button's left edge, 10 px down at 100 % scale and the
// gap scaled and rounded with the button.
#include <gtest/gtest.h>

#include "ui/caption/caption_menu.h"

TEST(CaptionMenu, OpensUnderTheButtonWithAGapThatScales) {
  const RECT button{100, 20, 116, 36};
  struct {
    int scale, y;
  } const cases[] = {{100, 46}, {150, 51}, {125, 49}, {200, 56}};
  for (const auto& c : cases) {
    const POINT at = CaptionMenuOrigin(button, c.scale);
    EXPECT_EQ(at.x, 100) << c.scale;
    EXPECT_EQ(at.y, c.y) << c.scale;
  }
}
