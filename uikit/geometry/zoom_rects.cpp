#include "uikit/geometry/zoom_rects.h"

#include <algorithm>

BOOL UnionMonitorRectsProc(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  RECT* bounds = reinterpret_cast<RECT*>(data);
  MONITORINFOEXW info{};
  info.cbSize = sizeof(MONITORINFOEXW);
  if (!bounds || !GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& m = info.rcMonitor;
  bounds->left = std::min(bounds->left, m.left);
  bounds->right = std::max(bounds->right, m.right);
  bounds->top = std::min(bounds->top, m.top);
  bounds->bottom = std::max(bounds->bottom, m.bottom);
  return TRUE;
}

namespace {

int CutTo(int value, int low, int high) { return std::min(std::max(value, low), high); }

}  // namespace

RECT ClampSquareToBounds(POINT pt, int half, RECT bounds) {
  RECT r;
  r.left = CutTo(pt.x - half, bounds.left, bounds.right);
  r.right = CutTo(pt.x + half, bounds.left, bounds.right);
  r.top = CutTo(pt.y - half, bounds.top, bounds.bottom);
  r.bottom = CutTo(pt.y + half, bounds.top, bounds.bottom);
  return r;
}

RECT AdjustRectAtBounds(RECT source, RECT target, RECT bounds, int factor) {
  RECT r = target;
  if (source.left <= bounds.left)
    r.left = target.right - (source.right - source.left) * factor;
  else if (source.right >= bounds.right)
    r.right = target.left + (source.right - source.left) * factor;
  if (source.top <= bounds.top)
    r.top = target.bottom - (source.bottom - source.top) * factor;
  else if (source.bottom >= bounds.bottom)
    r.bottom = target.top + (source.bottom - source.top) * factor;
  return r;
}
