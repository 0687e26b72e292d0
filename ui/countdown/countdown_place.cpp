#include "ui/countdown/countdown_place.h"

#include <algorithm>

POINT CountDownOrigin(const std::map<int, RECT>& monitors, int index, const RECT& primary, SIZE size) {
  const auto found = monitors.find(index);
  const RECT& rc = found != monitors.end() ? found->second : primary;
  return POINT{rc.left + (rc.right - rc.left - size.cx) / 2, rc.top + (rc.bottom - rc.top - size.cy) / 2};
}

int CountDownScaleToFit(SIZE size, int scale, SIZE area) {
  if (size.cx <= 0 || size.cy <= 0 || (size.cx <= area.cx && size.cy <= area.cy)) return scale;
  // Lengths grow with the scale from nothing: the largest scale whose size fits both ways.
  const long long across = static_cast<long long>(area.cx) * scale / size.cx;
  const long long down = static_cast<long long>(area.cy) * scale / size.cy;
  return static_cast<int>(std::clamp<long long>(std::min(across, down), std::min(100, scale), scale));
}
