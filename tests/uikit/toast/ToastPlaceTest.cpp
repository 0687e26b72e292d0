// Where a toast stands beside the window it keeps clear of, on a 1920×1080 monitor.
#include <gtest/gtest.h>

#include "uikit/toast/toast_place.h"

namespace {

TEST(ToastPlace, AToastOverTheWindowMovesAboveItElseBelowItElseStays) {
  const RECT monitor{0, 0, 1920, 1080};
  const RECT countdown{760, 340, 1160, 740};
  const struct {
    const char* what;
    RECT toast;
    RECT clearOf;
    RECT placed;
  } cases[] = {
      {"apart", {760, 100, 1160, 160}, countdown, {760, 100, 1160, 160}},
      {"over it", {700, 510, 1220, 570}, countdown, {700, 268, 1220, 328}},
      {"touching its top", {700, 281, 1220, 341}, countdown, {700, 268, 1220, 328}},
      {"no room above", {700, 100, 1220, 160}, {760, 40, 1160, 500}, {700, 512, 1220, 572}},
      {"no room at all", {700, 500, 1220, 560}, {760, 30, 1160, 1050}, {700, 500, 1220, 560}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RECT placed = ToastRectClearOf(c.toast, c.clearOf, monitor, 12);
    EXPECT_EQ(placed.left, c.placed.left);
    EXPECT_EQ(placed.top, c.placed.top);
    EXPECT_EQ(placed.right, c.placed.right);
    EXPECT_EQ(placed.bottom, c.placed.bottom);
  }
}

}  // namespace
