#pragma once
// Rectangles, points and sizes with the helpers kit code uses on them (right and bottom are
// exclusive, as in Win32).
//
// Threading: plain values.
#include <algorithm>

#include "platform/win32/core/types.h"

namespace SOUI {

struct CPoint : POINT {
  CPoint() : POINT{0, 0} {}
  CPoint(LONG x_, LONG y_) : POINT{x_, y_} {}
  CPoint(const POINT& p) : POINT(p) {}
  bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

struct CSize : SIZE {
  CSize() : SIZE{0, 0} {}
  CSize(LONG cx_, LONG cy_) : SIZE{cx_, cy_} {}
  CSize(const SIZE& s) : SIZE(s) {}
  bool operator==(const CSize& o) const { return cx == o.cx && cy == o.cy; }
};

struct CRect : RECT {
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
  CRect(const RECT& r) : RECT(r) {}
  CRect(const CPoint& pt, const CSize& sz) : RECT{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy} {}

  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  void OffsetRect(LONG dx, LONG dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void MoveToXY(LONG x, LONG y) { OffsetRect(x - left, y - top); }
  void DeflateRect(const RECT& r) { left += r.left; top += r.top; right -= r.right; bottom -= r.bottom; }
  void InflateRect(const RECT& r) { left -= r.left; top -= r.top; right += r.right; bottom += r.bottom; }
  void InflateRect(LONG dx, LONG dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
  void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
  void SetRect(LONG l, LONG t, LONG r, LONG b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  // Swaps the sides given the wrong way round, so that right ≥ left and bottom ≥ top.
  void NormalizeRect() {
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
  }
  CRect IntersectWith(const RECT& o) const {
    CRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom));
    if (r.IsRectEmpty()) r.SetRectEmpty();
    return r;
  }
  bool operator==(const RECT& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  // Against another CRect the member above would match either way round; this one is exact.
  bool operator==(const CRect& o) const { return operator==(static_cast<const RECT&>(o)); }
  bool operator!=(const RECT& o) const { return !(*this == o); }
};

}  // namespace SOUI
