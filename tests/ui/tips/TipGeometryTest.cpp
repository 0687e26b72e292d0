#include <gtest/gtest.h>

#include "ui/tips/tip_geometry.h"

namespace {

TEST(TipGeometry, HintBubbleStandsAboveTheControlWithItsPointerAtTheAnchor) {
  struct Case {
    int scale;
    int above;
    int left;
  };
  // 7.5 and 22.5 at 150 % go up; 125 % gives 6.25 and 18.75.
  for (const Case& c : {Case{100, 5, 15}, Case{150, 8, 23}, Case{125, 6, 19}, Case{200, 10, 30}}) {
    const POINT at = HintBubbleTopLeft(POINT{500, 300}, 40, c.scale);
    EXPECT_EQ(at.x, 500 - c.left) << c.scale;
    EXPECT_EQ(at.y + 40, 300 - c.above) << c.scale;
  }
}

TEST(TipGeometry, ResultTipLosesTheRoomOfEveryMissingPart) {
  struct Case {
    bool icon, mainLine, description;
    int height;
  };
  for (const Case& c : {Case{true, true, true, 260}, Case{false, true, false, 179}, Case{true, false, true, 244},
                        Case{false, false, false, 163}}) {
    EXPECT_EQ(FinishTipHeight(260, c.icon, c.mainLine, c.description), c.height)
        << c.icon << c.mainLine << c.description;
  }
}

}  // namespace
