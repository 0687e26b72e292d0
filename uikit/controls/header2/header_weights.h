#pragma once
// Spreading a header's width over its items in proportion to their weights.
//
// Threading: any thread (pure).
#include <vector>

namespace SOUI {

// The item widths after sharing `width` out by `weights` (one per item, in order; an item past the
// end of `weights` has none). Each weighted item after the first gets weight × width / total,
// truncated; the first weighted item takes what is left, so the weighted items always fill
// `width` exactly. Items with a weight of 0 or less keep their width from `widths`; when no item
// has a positive weight nothing changes.
std::vector<int> MatchParentWidths(const std::vector<int>& weights, const std::vector<int>& widths, int width);

}  // namespace SOUI
