#include "uikit/controls/selectrect/select_rect_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace SOUI::selrect {

namespace {

// The coordinate `length` (truncated) past `from`; a far-fetched ratio saturates instead of
// overflowing the int.
LONG Beyond(LONG from, float length) {
  const double side = static_cast<double>(from) + std::trunc(static_cast<double>(length));
  return static_cast<LONG>(std::clamp(side, static_cast<double>(std::numeric_limits<LONG>::min()),
                                      static_cast<double>(std::numeric_limits<LONG>::max())));
}

bool Within(const CRect& inner, const CRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Each side of `rc` held on its own side of the matching side of `area` (the result may be
// inverted when `rc` lies wholly outside).
CRect ClipSides(const CRect& rc, const CRect& area) {
  return CRect(std::max(rc.left, area.left), std::max(rc.top, area.top), std::min(rc.right, area.right),
               std::min(rc.bottom, area.bottom));
}

// The largest rectangle of the ratio that fits in `requested` grown out to the area on the
// dragged sides, anchored at the corner that does not move.
CRect LargestInArea(const CRect& requested, int code, const CRect& area, const Ratio& ratio) {
  CRect grown = requested;
  if (code & kHitLeft) grown.left = area.left;
  else grown.right = area.right;
  if (code & kHitTop) grown.top = area.top;
  else grown.bottom = area.bottom;
  const bool heightLimits =
      static_cast<float>(grown.Height()) / ratio.height <= static_cast<float>(grown.Width()) / ratio.width;
  return RatioFit(grown, heightLimits ? kFitWidth : kFitHeight, code, ratio.width, ratio.height);
}

}  // namespace

CRect HandleBox(const CRect& sel, int code, CSize handle) {
  const LONG a = handle.cx / 2;
  LONG x = sel.left - a + sel.Width() / 2;
  if (code & kHitLeft) x = sel.left - a;
  else if (code & kHitRight) x = sel.right - a;
  LONG y = sel.top + sel.Height() / 2 - a;
  if (code & kHitTop) y = sel.top - a;
  else if (code & kHitBottom) y = sel.bottom - a;
  return CRect(CPoint(x, y), handle);
}

int HitTest(const CRect& sel, CSize handle, CPoint pt) {
  for (int code : kHandleOrder)
    if (HandleBox(sel, code, handle).PtInRect(pt)) return code;
  return sel.PtInRect(pt) ? kHitMove : kHitNone;
}

CRect ApplyPoint(const CRect& rc, int code, CPoint pt) {
  CRect r = rc;
  if (code == kHitMove) {
    r.MoveToXY(pt.x, pt.y);
    return r;
  }
  if (code & kHitLeft) r.left = pt.x;
  else if (code & kHitRight) r.right = pt.x;
  if (code & kHitTop) r.top = pt.y;
  else if (code & kHitBottom) r.bottom = pt.y;
  return r;
}

CRect RatioFit(const CRect& rc, int mode, int code, float ratioWidth, float ratioHeight) {
  CRect r = rc;
  if (mode == kFitHeight) {
    const float d = static_cast<float>(rc.Width()) * (ratioHeight / ratioWidth);
    if (code & kHitTop) r.top = Beyond(r.bottom, -d);
    else r.bottom = Beyond(r.top, d);
  } else {
    const float d = static_cast<float>(rc.Height()) * (ratioWidth / ratioHeight);
    if (code & kHitLeft) r.left = Beyond(r.right, -d);
    else r.right = Beyond(r.left, d);
  }
  return r;
}

CRect UncrossSides(const CRect& rc, int code) {
  CRect r = rc;
  if (r.right < r.left) {
    if (code & kHitLeft) r.left = r.right - kCrossedExtent;
    else if (code & kHitRight) r.right = r.left + kCrossedExtent;
  }
  if (r.bottom < r.top) {
    if (code & kHitBottom) r.bottom = r.top + kCrossedExtent;
    else if (code & kHitTop) r.top = r.bottom - kCrossedExtent;
  }
  return r;
}

CRect AdjustRect(const CRect& current, const CRect& requested, int code, const CRect* area, const Ratio& ratio) {
  if (code == kHitMove) return current;
  if (!ratio.Applies()) return area ? ClipSides(requested, *area) : requested;
  // A side dragged sideways decides the height, one dragged up or down the width.
  const int mode = (code & (kHitLeft | kHitRight)) ? kFitHeight : kFitWidth;
  const CRect fitted = RatioFit(requested, mode, code, ratio.width, ratio.height);
  if (!area) return fitted;
  const CRect largest = LargestInArea(requested, code, *area, ratio);
  return Within(fitted, largest) ? fitted : largest;
}

CRect PushInside(const CRect& sel, const CRect& area) {
  CRect r = sel;
  if (r.left < area.left) r.OffsetRect(area.left - r.left, 0);
  else if (r.right > area.right) r.OffsetRect(area.right - r.right, 0);
  if (r.top < area.top) r.OffsetRect(0, area.top - r.top);
  else if (r.bottom > area.bottom) r.OffsetRect(0, area.bottom - r.bottom);
  return r;
}

int FindAreaAt(const Areas& areas, CPoint pt) {
  for (const auto& [key, rc] : areas)
    if (rc.PtInRect(pt)) return key;
  return 0;
}

CRect CentredIn(const CRect& area, int width, int height) {
  const CPoint topLeft(area.left + (area.Width() - width) / 2, area.top + (area.Height() - height) / 2);
  return CRect(topLeft, CSize(width, height));
}

}  // namespace SOUI::selrect
