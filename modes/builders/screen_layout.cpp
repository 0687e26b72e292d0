#include "modes/builders/screen_layout.h"

#include <algorithm>

RECT UnionOfMonitors(const MonitorTable& monitors) {
  RECT all{0, 0, 0, 0};
  for (const auto& [index, r] : monitors) {
    all.left = std::min(all.left, r.left);
    all.top = std::min(all.top, r.top);
    all.right = std::max(all.right, r.right);
    all.bottom = std::max(all.bottom, r.bottom);
  }
  return all;
}

ScreenLayout PlaceScreens(const MonitorTable& monitors) {
  const RECT all = UnionOfMonitors(monitors);
  ScreenLayout layout;
  layout.width = all.right - all.left;
  layout.height = all.bottom - all.top;
  for (const auto& [index, r] : monitors) {
    layout.placements[index] = RECT{r.left - all.left, r.top - all.top, r.right - all.left, r.bottom - all.top};
  }
  return layout;
}
