#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "uikit/controls/header2/header_weights.h"

namespace {

using SOUI::MatchParentWidths;
using Widths = std::vector<int>;

TEST(HeaderWeights, SharesTheWidthInProportion) {
  struct Case {
    const char* what;
    Widths weights, widths;
    int width;
    Widths want;
  };
  const Case cases[] = {
      {"file list", {250, 100, 100, 170, 100}, {250, 100, 100, 170, 100}, 800, {279, 111, 111, 188, 111}},
      {"leading zeros", {0, 0, 1, 1}, {7, 9, 0, 0}, 101, {7, 9, 51, 50}},
      {"zero keeps its width", {1, 0, 1}, {0, 33, 0}, 10, {5, 33, 5}},
      {"one weighted item", {0, 3, 0}, {4, 0, 6}, 90, {4, 90, 6}},
      {"no width", {2, 1}, {50, 50}, 0, {0, 0}},
      {"items past the weights", {1, 1}, {0, 0, 40}, 30, {15, 15, 40}},
      {"weights past the items", {1, 1, 5}, {0, 0}, 30, {15, 15}},
      {"huge weights", {2000000000, 2000000000}, {0, 0}, 1000, {500, 500}},
      // A zero or negative sum left every width unchanged instead of dividing by it.
      {"all zero", {0, 0}, {12, 34}, 500, {12, 34}},
      {"no weights", {}, {12, 34}, 500, {12, 34}},
      {"no items", {}, {}, 500, {}},
      {"negative weights", {-5, -5}, {12, 34}, 500, {12, 34}},
      {"negative weight cancelling", {100, -100}, {12, 34}, 500, {500, 34}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchParentWidths(c.weights, c.widths, c.width), c.want) << c.what;
}

TEST(HeaderWeights, WeightedWidthsAlwaysAddUpToTheWidth) {
  const Widths weights{250, 100, 0, 100, 170, 100};
  const Widths widths(weights.size(), 0);
  for (int width = 0; width <= 2000; width += 7) {
    const Widths got = MatchParentWidths(weights, widths, width);
    EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), width) << width;
  }
}

}  // namespace
