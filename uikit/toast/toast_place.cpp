#include "uikit/toast/toast_place.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

bool Overlap(const RECT& a, const RECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& rect, const RECT& monitor) {
  return rect.left >= monitor.left && rect.top >= monitor.top && rect.right <= monitor.right &&
         rect.bottom <= monitor.bottom;
}

RECT Moved(const RECT& rect, int dx, int dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

long long Area(const RECT& rect) {
  return static_cast<long long>(rect.right - rect.left) * (rect.bottom - rect.top);
}

}  // namespace

RECT ToastRectClearOf(const RECT& toast, std::vector<RECT> clearOf, const RECT& monitor, int gap) {
  const auto clear = [&clearOf](const RECT& rect) {
    return std::none_of(clearOf.begin(), clearOf.end(), [&rect](const RECT& other) { return Overlap(rect, other); });
  };
  while (!clearOf.empty()) {
    if (clear(toast)) return toast;
    RECT best = toast;
    int bestMove = INT_MAX;
    for (const RECT& other : clearOf) {
      // Above, below, left of and right of it, in that order of preference.
      const RECT beside[] = {Moved(toast, 0, other.top - gap - toast.bottom), Moved(toast, 0, other.bottom + gap - toast.top),
                             Moved(toast, other.left - gap - toast.right, 0), Moved(toast, other.right + gap - toast.left, 0)};
      for (const RECT& place : beside) {
        const int move = std::abs(place.left - toast.left) + std::abs(place.top - toast.top);
        if (move < bestMove && Inside(place, monitor) && clear(place)) {
          best = place;
          bestMove = move;
        }
      }
    }
    if (bestMove != INT_MAX) return best;
    clearOf.erase(std::max_element(clearOf.begin(), clearOf.end(),
                                   [](const RECT& a, const RECT& b) { return Area(a) < Area(b); }));
  }
  return toast;
}
