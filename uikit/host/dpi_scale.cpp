#include "uikit/host/dpi_scale.h"

#include <algorithm>

namespace {

constexpr int kBaseDpi = 96;

}  // namespace

int DpiToPercent(int dpi) { return dpi * 100 / kBaseDpi; }

SOUI::CSize FitToMinimum(SOUI::CSize current, SOUI::CSize minimum, SOUI::CSize screen) {
  if (minimum.cx == 0 || minimum.cy == 0 || current.cy >= minimum.cy) return current;
  int cx = current.cx < minimum.cx ? std::min(minimum.cx, screen.cx) : current.cx;
  return SOUI::CSize(cx, std::min(minimum.cy, screen.cy));
}
