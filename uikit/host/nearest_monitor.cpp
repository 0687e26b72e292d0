#include "uikit/host/nearest_monitor.h"

#include <algorithm>
#include <climits>

#include "platform/win32/monitors/monitors.h"

namespace {

struct Search {
  RECT target;
  RECT best;
  long long bestOverlap = -1;
  long long bestDistance = LLONG_MAX;
  bool found = false;
};

long long Gap(LONG lo1, LONG hi1, LONG lo2, LONG hi2) {
  if (hi1 < lo2) return lo2 - hi1;
  if (hi2 < lo1) return lo1 - hi2;
  return 0;
}

BOOL Visit(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* s = reinterpret_cast<Search*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& m = info.rcMonitor;
  const RECT& t = s->target;
  long long w = std::max<LONG>(0, std::min(m.right, t.right) - std::max(m.left, t.left));
  long long h = std::max<LONG>(0, std::min(m.bottom, t.bottom) - std::max(m.top, t.top));
  long long overlap = w * h;
  long long dx = Gap(t.left, t.right, m.left, m.right), dy = Gap(t.top, t.bottom, m.top, m.bottom);
  long long distance = dx * dx + dy * dy;
  if (overlap > s->bestOverlap || (overlap == 0 && s->bestOverlap <= 0 && distance < s->bestDistance)) {
    s->best = m;
    s->bestOverlap = overlap;
    s->bestDistance = distance;
    s->found = true;
  }
  return TRUE;
}

}  // namespace

BOOL NearestMonitorRect(const RECT& rect, RECT* monitor) {
  Search s{rect, {}};
  EnumDisplayMonitors(nullptr, nullptr, Visit, reinterpret_cast<LPARAM>(&s));
  if (!s.found) return FALSE;
  *monitor = s.best;
  return TRUE;
}
