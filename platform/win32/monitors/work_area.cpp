#include "platform/win32/monitors/work_area.h"

#include <algorithm>

#include "platform/win32/process/x_connection.h"

namespace {

constexpr std::uint32_t kPartialLongs = 12;
constexpr std::uint32_t kPlainLongs = 4;

// Whether the inclusive range [start, end] meets the half-open one [lo, hi).
bool Meets(LONG start, LONG end, LONG lo, LONG hi) { return start < hi && end >= lo; }

}  // namespace

RECT WorkAreaOf(const RECT& monitor, SIZE root, const std::vector<ScreenStrut>& struts) {
  RECT work = monitor;
  for (const ScreenStrut& s : struts) {
    if (s.left > monitor.left && Meets(s.leftStartY, s.leftEndY, monitor.top, monitor.bottom))
      work.left = std::max(work.left, std::min(s.left, monitor.right));
    if (root.cx - s.right < monitor.right && s.right > 0 &&
        Meets(s.rightStartY, s.rightEndY, monitor.top, monitor.bottom))
      work.right = std::min(work.right, std::max(root.cx - s.right, monitor.left));
    if (s.top > monitor.top && Meets(s.topStartX, s.topEndX, monitor.left, monitor.right))
      work.top = std::max(work.top, std::min(s.top, monitor.bottom));
    if (root.cy - s.bottom < monitor.bottom && s.bottom > 0 &&
        Meets(s.bottomStartX, s.bottomEndX, monitor.left, monitor.right))
      work.bottom = std::min(work.bottom, std::max(root.cy - s.bottom, monitor.top));
  }
  // Panels reserving the whole monitor leave an empty area, never an inverted one.
  work.right = std::max(work.right, work.left);
  work.bottom = std::max(work.bottom, work.top);
  return work;
}

std::vector<ScreenStrut> ReadScreenStruts(SIZE* root) {
  std::vector<ScreenStrut> struts;
  const XConnection* x = GetXConnection();
  if (!x) return struts;
  const LONG width = x->screen->width_in_pixels;
  const LONG height = x->screen->height_in_pixels;
  if (root) *root = SIZE{width, height};
  for (std::uint32_t client : PropertyLongs(*x, x->screen->root, "_NET_CLIENT_LIST")) {
    std::vector<std::uint32_t> v = PropertyLongs(*x, client, "_NET_WM_STRUT_PARTIAL", kPartialLongs);
    if (v.size() < kPartialLongs) {
      v = PropertyLongs(*x, client, "_NET_WM_STRUT", kPlainLongs);
      if (v.size() < kPlainLongs) continue;
      // The plain strut spans its whole edge.
      v.resize(kPartialLongs);
      v[4] = v[6] = v[8] = v[10] = 0;
      v[5] = v[7] = static_cast<std::uint32_t>(height - 1);
      v[9] = v[11] = static_cast<std::uint32_t>(width - 1);
    }
    auto at = [&v](int i) { return static_cast<LONG>(v[i]); };
    struts.push_back(ScreenStrut{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8), at(9), at(10), at(11)});
  }
  return struts;
}
