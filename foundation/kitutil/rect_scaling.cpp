#include "foundation/kitutil/rect_scaling.h"

#include <cmath>

namespace {

// Shifts [low, high) by the least amount that puts it inside [min, max); it fits by size.
void ShiftInto(LONG& low, LONG& high, LONG min, LONG max) {
  if (low < min) {
    high += min - low;
    low = min;
  }
  if (high > max) {
    low -= high - max;
    high = max;
  }
}

}  // namespace

int ClampRectInto(RECT& rc, const RECT& bounds) {
  if (rc.right - rc.left > bounds.right - bounds.left || rc.bottom - rc.top > bounds.bottom - bounds.top) return 0;
  ShiftInto(rc.left, rc.right, bounds.left, bounds.right);
  ShiftInto(rc.top, rc.bottom, bounds.top, bounds.bottom);
  return 1;
}

int ScalePercent(int value, int percent) {
  return static_cast<int>(std::floor(static_cast<float>(value) * static_cast<float>(percent) / 100.0f + 0.5f));
}
