#include "ui/magnifier/magnifier_geometry.h"

#include <algorithm>

int ScaleLength(int length, int scale) { return static_cast<int>(length * scale / 100.0 + 0.5); }

POINT PlaceMagnifier(POINT cursor, int side, int zoom, const RECT& bounds) {
  const int offset = zoom > 0 ? side / zoom / 2 : 0;
  POINT at{cursor.x + offset, cursor.y + offset};
  if (at.x < bounds.left) at.x = bounds.left;
  if (at.x + side > bounds.right) at.x = cursor.x - side - offset;
  if (at.y < bounds.top) at.y = bounds.top;
  if (at.y + side > bounds.bottom) at.y = cursor.y - side - offset;
  return at;
}

MagnifierGrab PlanMagnifierGrab(POINT cursor, const RECT& control, int zoom, const RECT& bounds) {
  zoom = std::max(zoom, 1);
  const int half = (control.right - control.left) / zoom / zoom;
  MagnifierGrab plan{};
  RECT& g = plan.grab;
  g.left = std::clamp<LONG>(cursor.x - half, bounds.left, bounds.right);
  g.right = std::clamp<LONG>(cursor.x + half, bounds.left, bounds.right);
  g.top = std::clamp<LONG>(cursor.y - half, bounds.top, bounds.bottom);
  g.bottom = std::clamp<LONG>(cursor.y + half, bounds.top, bounds.bottom);
  RECT& d = plan.dest;
  d = control;
  if (cursor.x - half < bounds.left) d.left = d.right - (g.right - g.left) * zoom;
  else if (cursor.x + half > bounds.right) d.right = d.left + (g.right - g.left) * zoom;
  if (cursor.y - half < bounds.top) d.top = d.bottom - (g.bottom - g.top) * zoom;
  else if (cursor.y + half > bounds.bottom) d.bottom = d.top + (g.bottom - g.top) * zoom;
  return plan;
}
