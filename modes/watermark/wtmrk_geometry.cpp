#include "modes/watermark/wtmrk_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

int Trunc(float value) { return static_cast<int>(value); }

bool HasPixelOn(const RECT& r, int width, int height) {
  return r.left < width && r.right > 0 && r.top < height && r.bottom > 0 && r.left < r.right && r.top < r.bottom;
}

// The shift along one side that brings [from, to) inside [0, size), the start first.
LONG ShiftInside(LONG from, LONG to, int size) {
  if (to - from >= size || from < 0) return -from;
  return to > size ? size - to : 0;
}

RECT Normalised(RECT r) {
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace

RECT ItemBoundingBox(const SourceTransform& t, int sw, int sh) {
  const int w = Trunc(static_cast<float>(sw - t.cropLeft - t.cropRight) * t.scaleX);
  const int h = Trunc(static_cast<float>(sh - t.cropTop - t.cropBottom) * t.scaleY);
  const int x = Trunc(t.x);
  const int y = Trunc(t.y);
  const float r = t.rotation;
  RECT box;
  if (r > 0.0f && r <= 90.0f) {
    box = RECT{x - h, y, x, y + w};
  } else if (r > 90.0f && r <= 180.0f) {
    box = RECT{x - w, y - h, x, y};
  } else if (r > 180.0f && r <= 270.0f) {
    box = RECT{x, y - w, x + h, y};
  } else {
    box = RECT{x, y, x + w, y + h};
  }
  return Normalised(box);
}

RECT AnchorBox(const RECT& c, const RECT& s, int bw, int bh, float rx, float ry) {
  RECT box;
  const int marginRight = std::abs(c.right - s.right - c.left);
  const int marginLeft = s.left;
  const int offCentreX = std::abs((c.left + c.right) / 2 - (s.left + s.right) / 2);
  if (marginRight < marginLeft && marginRight < offCentreX) {
    box.right = Trunc(static_cast<float>(s.right) * rx);
    box.left = box.right - bw;
  } else if (marginLeft < offCentreX) {
    box.left = Trunc(static_cast<float>(s.left) * rx);
    box.right = box.left + bw;
  } else {
    box.left = Trunc(static_cast<float>((s.left + s.right) / 2) * rx - static_cast<float>(bw) * 0.5f);
    box.right = box.left + bw;
  }

  const int marginTop = s.top;
  const int marginBottom = std::abs(c.bottom - s.bottom - c.top);
  const int offCentreY = std::abs((c.top + c.bottom) / 2 - (s.top + s.bottom) / 2);
  if (marginTop < marginBottom && marginTop < offCentreY) {
    box.top = Trunc(static_cast<float>(s.top) * ry);
    box.bottom = box.top + bh;
  } else if (marginBottom < offCentreY) {
    box.bottom = Trunc(static_cast<float>(s.bottom) * ry);
    box.top = box.bottom - bh;
  } else {
    box.top = Trunc(static_cast<float>((s.top + s.bottom) / 2) * ry - static_cast<float>(bh) * 0.5f);
    box.bottom = box.top + bh;
  }
  return box;
}

SourceTransform ComputeWtmrkTransform(const SourceTransform& saved, const RECT& savedBox, int wr, int hr, int wt,
                                      int ht, int sw, int sh) {
  if (wr < 1 || hr < 1) return saved;
  SourceTransform t = saved;
  const float rx = static_cast<float>(wt) / static_cast<float>(wr);
  const float ry = static_cast<float>(ht) / static_cast<float>(hr);
  t.x *= rx;
  t.y *= ry;
  const float scale = std::min(rx, ry);
  t.scaleX *= scale;
  t.scaleY *= scale;
  const RECT box = ItemBoundingBox(t, sw, sh);
  const RECT anchored = AnchorBox(RECT{0, 0, wr, hr}, Normalised(savedBox), box.right - box.left,
                                  box.bottom - box.top, rx, ry);
  t.x += static_cast<float>(anchored.left - box.left);
  t.y += static_cast<float>(anchored.top - box.top);
  return t;
}

POINT WtmrkShiftOntoCanvas(const RECT& given, const RECT& savedBox, int width, int height, bool placeKnown) {
  const RECT box = Normalised(given);
  if (placeKnown && HasPixelOn(box, width, height)) return POINT{0, 0};
  const RECT saved = Normalised(savedBox);
  if (HasPixelOn(saved, width, height)) return POINT{saved.left - box.left, saved.top - box.top};
  return POINT{ShiftInside(box.left, box.right, width), ShiftInside(box.top, box.bottom, height)};
}
