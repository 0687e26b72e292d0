#include <gtest/gtest.h>

#include "uikit/controls/combobox/drop_geometry.h"

using namespace SOUI;

namespace {

TEST(DropListHeight, FitsTheItemsUnderTheDropHeight) {
  struct Case {
    int dropHeight, itemHeight, count, top, bottom, expected;
  };
  const Case cases[] = {
      {-1, 30, 5, 2, 2, 154},  // no drop height: the items and the margins
      {100, 30, 5, 2, 2, 100},
      {400, 30, 5, 2, 2, 154},
      {0, 30, 1, 0, 0, 30},
      {-1, 30, 0, 2, 2, -1},  // no items: the drop height as it is
      {100, 30, 0, 2, 2, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DropListHeight(c.dropHeight, c.itemHeight, c.count, c.top, c.bottom), c.expected) << c.dropHeight << " " << c.count;
}

TEST(FitDropDownRect, WidensThenMovesByTheOffsets) {
  const CRect kit(100, 200, 160, 300);
  struct Case {
    const char* what;
    bool downward;
    DropDownFit fit;
    CRect expected;
  };
  const Case cases[] = {
      {"unchanged", true, {}, kit},
      {"fits a wider content", true, {120, true}, CRect(100, 200, 220, 300)},
      {"keeps a wider kit rectangle", true, {40, true}, kit},
      {"content ignored without fitting", true, {120, false}, kit},
      {"minimum width", true, {0, false, 90}, CRect(100, 200, 190, 300)},
      {"content and minimum", true, {120, true, 90}, CRect(100, 200, 220, 300)},
      {"list margins", true, {0, false, -1, 3, 4}, CRect(97, 200, 164, 300)},
      {"offsets downwards", true, {0, false, -1, 0, 0, 7, 5}, CRect(107, 205, 167, 305)},
      {"offsets upwards", false, {0, false, -1, 0, 0, 7, 5}, CRect(107, 195, 167, 295)},
  };
  for (const Case& c : cases) EXPECT_EQ(FitDropDownRect(kit, c.downward, c.fit), c.expected) << c.what;
}

}  // namespace
