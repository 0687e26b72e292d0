#pragma once
// The geometry of the region selection rectangle, free of any window: which part of the
// rectangle a point grabs, how a dragged part follows the pointer, how a requested rectangle is
// kept inside its area and to a fixed aspect ratio, and where a moved rectangle lands. All
// rectangles are in one coordinate space (the host window's client area).
//
// Threading: plain functions on values.
#include <map>

#include "platform/kit/core/kit_types.h"

namespace SOUI::selrect {

// Hit codes: the edges are bits, a corner is its two edges, inside the rectangle is a move.
inline constexpr int kHitNone = 0;
inline constexpr int kHitTop = 1;
inline constexpr int kHitLeft = 2;
inline constexpr int kHitRight = 4;
inline constexpr int kHitBottom = 8;
inline constexpr int kHitEdges = kHitTop | kHitLeft | kHitRight | kHitBottom;
inline constexpr int kHitMove = 16;

// The eight handles, in the order they are hit-tested and drawn: left, right, top, bottom,
// top-left, top-right, bottom-left, bottom-right.
inline constexpr int kHandleOrder[] = {kHitLeft,           kHitRight,           kHitTop,
                                       kHitBottom,         kHitTop | kHitLeft,  kHitTop | kHitRight,
                                       kHitBottom | kHitLeft, kHitBottom | kHitRight};

// RatioFit modes: derive the height from the width, or the width from the height.
inline constexpr int kFitHeight = 1;
inline constexpr int kFitWidth = 2;

// How far a dragged side is put back from the opposite side once it has crossed it.
inline constexpr int kCrossedExtent = 10;

using Areas = std::map<int, CRect>;

// A fixed aspect ratio; it only applies with both sides positive, since the fit divides by them.
struct Ratio {
  bool keep = false;
  float width = 0.0f;
  float height = 0.0f;
  bool Applies() const { return keep && width > 0.0f && height > 0.0f; }
};

// The box of the handle `code` on `sel`, for handles of size `handle` (offset by half the width
// on both axes).
CRect HandleBox(const CRect& sel, int code, CSize handle);
// The first handle whose box holds `pt`, else kHitMove inside `sel`, else kHitNone.
int HitTest(const CRect& sel, CSize handle, CPoint pt);
// `rc` with the sides of `code` moved to `pt`; with kHitMove its top-left corner goes to `pt`.
CRect ApplyPoint(const CRect& rc, int code, CPoint pt);
// `rc` with one side moved so that its sides keep ratioWidth : ratioHeight; the side moved is the
// dragged one of `code` (top or left) or else the opposite one. The ratio must apply.
CRect RatioFit(const CRect& rc, int mode, int code, float ratioWidth, float ratioHeight);
// A dragged side that crossed its opposite side is put kCrossedExtent back beyond it.
CRect UncrossSides(const CRect& rc, int code);
// What the selection `current` becomes when `requested` is asked for while dragging `code`:
// unchanged for a move, else kept to the ratio when it applies, and inside `area` (null when the
// current area is unknown: then nothing bounds it).
CRect AdjustRect(const CRect& current, const CRect& requested, int code, const CRect* area, const Ratio& ratio);
// `sel` shifted, size kept, so that it lies inside `area` where it fits.
CRect PushInside(const CRect& sel, const CRect& area);
// The key of the first area, in ascending key order, that holds `pt`; 0 when none does.
int FindAreaAt(const Areas& areas, CPoint pt);
// A width × height rectangle centred in `area`.
CRect CentredIn(const CRect& area, int width, int height);

}  // namespace SOUI::selrect
