#include "uikit/controls/header2/header_weights.h"

#include <cstddef>
#include <cstdint>

namespace SOUI {

namespace {

// A negative weight would make its item's width negative and break the sum, so it counts as none.
int WeightOf(const std::vector<int>& weights, std::size_t item) {
  return item < weights.size() && weights[item] > 0 ? weights[item] : 0;
}

}  // namespace

std::vector<int> MatchParentWidths(const std::vector<int>& weights, const std::vector<int>& widths, int width) {
  std::vector<int> result = widths;
  int64_t total = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) total += WeightOf(weights, i);
  if (total <= 0) return result;

  std::size_t first = 0;
  while (WeightOf(weights, first) == 0) ++first;
  int remainder = width;
  for (std::size_t j = widths.size() - 1; j > first; --j) {
    const int weight = WeightOf(weights, j);
    if (weight == 0) continue;
    result[j] = static_cast<int>(int64_t{weight} * width / total);
    remainder -= result[j];
  }
  result[first] = remainder;
  return result;
}

}  // namespace SOUI
