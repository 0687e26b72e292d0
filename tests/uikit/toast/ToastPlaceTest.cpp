// Where a toast stands beside the windows it keeps clear of, on a 1920×1080 monitor.
#include <gtest/gtest.h>

#include <vector>

#include "uikit/toast/toast_place.h"

namespace {

TEST(ToastPlace, AToastOverAWindowMovesToTheNearestPlaceBesideItThatIsClearOfThemAllAndOnTheMonitor) {
  const RECT monitor{0, 0, 1920, 1080};
  const RECT countdown{760, 340, 1160, 740};
  // A recorded region's frame a little larger than the count centred in it.
  const RECT frame{700, 300, 1220, 780};
  const struct {
    const char* what;
    RECT toast;
    std::vector<RECT> clearOf;
    RECT placed;
  } cases[] = {
      {"apart", {760, 100, 1160, 160}, {countdown}, {760, 100, 1160, 160}},
      {"over it", {700, 510, 1220, 570}, {countdown}, {700, 268, 1220, 328}},
      {"touching its top", {700, 281, 1220, 341}, {countdown}, {700, 268, 1220, 328}},
      {"no room above", {700, 100, 1220, 160}, {{760, 40, 1160, 500}}, {700, 512, 1220, 572}},
      {"no room above or below", {700, 500, 1220, 560}, {{760, 30, 1160, 1050}}, {228, 500, 748, 560}},
      {"no room anywhere", {100, 500, 1820, 560}, {{60, 30, 1860, 1050}}, {100, 500, 1820, 560}},
      // Above the count lies the frame's band: above the frame instead.
      {"the count inside a frame", {700, 510, 1220, 570}, {frame, countdown}, {700, 228, 1220, 288}},
      {"the frame listed last", {700, 510, 1220, 570}, {countdown, frame}, {700, 228, 1220, 288}},
      // A frame round the whole monitor leaves no room beside it: only the count is kept clear of.
      {"the count inside a frame round the monitor", {700, 510, 1220, 570}, {{-8, -8, 1928, 1088}, countdown},
       {700, 268, 1220, 328}},
      {"nothing to keep clear of", {700, 510, 1220, 570}, {}, {700, 510, 1220, 570}},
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
