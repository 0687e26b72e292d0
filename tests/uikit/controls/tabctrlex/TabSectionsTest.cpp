#include <gtest/gtest.h>

#include <vector>

#include "uikit/controls/tabctrlex/tab_sections.h"

namespace {

using SOUI::SectionAt;
using SOUI::SectionTop;
using SOUI::StretchLastSection;

TEST(TabSections, LastSectionGrowsToTheViewOnlyWhenShorter) {
  std::vector<int> heights{300, 200, 250, 400, 100};
  EXPECT_TRUE(StretchLastSection(heights, 500));
  EXPECT_EQ(heights, (std::vector<int>{300, 200, 250, 400, 500}));
  EXPECT_FALSE(StretchLastSection(heights, 500));  // as high as the view already
  EXPECT_FALSE(StretchLastSection(heights, 120));
  EXPECT_EQ(heights.back(), 500);
  std::vector<int> none;
  EXPECT_FALSE(StretchLastSection(none, 500));
}

TEST(TabSections, ScrollPositionsAndSectionsMatch) {
  const std::vector<int> heights{300, 200, 250, 400, 500};
  struct Case {
    int y;
    int section;
  };
  const Case atCases[] = {{0, 0},   {299, 0}, {300, 1},  {499, 1},   {500, 2},   {600, 2},
                          {749, 2}, {750, 3}, {1150, 4}, {1649, 4},  {1650, -1}, {-10, 0}};
  for (const Case& c : atCases) EXPECT_EQ(SectionAt(heights, c.y), c.section) << "y " << c.y;

  const int tops[] = {0, 300, 500, 750, 1150};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(SectionTop(heights, i), tops[i]) << "page " << i;
    EXPECT_EQ(SectionAt(heights, SectionTop(heights, i)), i);  // scrolling to a page shows it
  }
  EXPECT_EQ(SectionTop(heights, 9), 1650);
  EXPECT_EQ(SectionTop(heights, -1), 0);
  EXPECT_EQ(SectionAt({}, 0), -1);
}

}  // namespace
