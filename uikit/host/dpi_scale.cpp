#include "uikit/host/dpi_scale.h"

#include <algorithm>

namespace {

constexpr int kBaseDpi = 96;

}  // namespace

int DpiToPercent(int dpi) { return dpi * 100 / kBaseDpi; }

SOUI::CRect ScaleAboutCentre(const SOUI::CRect& rect, int scale) {
  int cx = rect.Width() * scale / 100, cy = rect.Height() * scale / 100;
  int left = (rect.left + rect.right) / 2 - cx / 2, top = (rect.top + rect.bottom) / 2 - cy / 2;
  return SOUI::CRect(left, top, left + cx, top + cy);
}

SOUI::CSize FitToMinimum(SOUI::CSize current, SOUI::CSize minimum, SOUI::CSize screen) {
  if (minimum.cx == 0 || minimum.cy == 0 || current.cy >= minimum.cy) return current;
  int cx = current.cx < minimum.cx ? std::min(minimum.cx, screen.cx) : current.cx;
  return SOUI::CSize(cx, std::min(minimum.cy, screen.cy));
}
