#include "engine/preview/geometry/preview_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kFullTurn = 360;

HandleFlags HorizontalPart(HandleFlags flags) { return flags & (kHandleLeft | kHandleRight); }
HandleFlags VerticalPart(HandleFlags flags) { return flags & (kHandleTop | kHandleBottom); }

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// Each product is truncated toward zero before it is used.
int Truncated(double v) { return static_cast<int>(v); }

RECT FreeResize(HandleFlags flags, const RECT& old, int x, int y) {
  RECT r = old;
  if (HorizontalPart(flags) == kHandleLeft) r.left = x;
  else if (flags & kHandleRight) r.right = x;
  if (VerticalPart(flags) == kHandleTop) r.top = y;
  else if (flags & kHandleBottom) r.bottom = y;
  return r;
}

// The point held back so that the edges the handle moves stay kMinDraggedSide short of the
// edges opposite them.
void KeepShortOfOppositeEdges(HandleFlags flags, const RECT& old, int& x, int& y) {
  if (HorizontalPart(flags) == kHandleLeft) x = std::min(x, static_cast<int>(old.right) - kMinDraggedSide);
  else if (flags & kHandleRight) x = std::max(x, static_cast<int>(old.left) + kMinDraggedSide);
  if (VerticalPart(flags) == kHandleTop) y = std::min(y, static_cast<int>(old.bottom) - kMinDraggedSide);
  else if (flags & kHandleBottom) y = std::max(y, static_cast<int>(old.top) + kMinDraggedSide);
}

bool Outside(int v, int limit) { return v < 0 || v > limit; }

// A scale factor applied to an old scale; 0 and non-finite results keep the old scale.
float ScaledOrKept(float old, float factor) {
  float scaled = old * factor;
  return (scaled == 0.0f || !std::isfinite(scaled)) ? old : scaled;
}

float Ratio(int after, int before) { return static_cast<float>(after) / static_cast<float>(before); }

}  // namespace

SceneFit FitSceneInWindow(int sceneWidth, int sceneHeight, int windowWidth, int windowHeight) {
  SceneFit fit;
  if (sceneWidth <= 0 || sceneHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return fit;
  double sceneAspect = static_cast<double>(sceneWidth) / sceneHeight;
  double windowAspect = static_cast<double>(windowWidth) / windowHeight;
  int shownWidth = 0;
  int shownHeight = 0;
  if (windowAspect > sceneAspect) {
    shownWidth = static_cast<int>(windowHeight * sceneAspect);
    shownHeight = windowHeight;
    fit.scale = static_cast<float>(windowHeight) / static_cast<float>(sceneHeight);
  } else {
    shownWidth = windowWidth;
    shownHeight = static_cast<int>(windowWidth / sceneAspect);
    fit.scale = static_cast<float>(windowWidth) / static_cast<float>(sceneWidth);
  }
  fit.xOffset = windowWidth / 2 - shownWidth / 2;
  fit.yOffset = windowHeight / 2 - shownHeight / 2;
  return fit;
}

ScenePoint WindowToScene(const SceneFit& fit, int x, int y) {
  float inverse = 1.0f / fit.scale;
  return ScenePoint{static_cast<float>(x - fit.xOffset) * inverse, static_cast<float>(y - fit.yOffset) * inverse};
}

HandleFlags RotateAlignFlags(HandleFlags flags, int rotation, bool flipHorizontal, bool flipVertical) {
  HandleFlags r = 0;
  switch (rotation % kFullTurn) {
    case 0: r = flags; break;
    case 90:
      if (flags & kHandleTop) r |= kHandleRight;
      if (flags & kHandleBottom) r |= kHandleLeft;
      if (flags & kHandleLeft) r |= kHandleTop;
      if (flags & kHandleRight) r |= kHandleBottom;
      std::swap(flipHorizontal, flipVertical);
      break;
    case 180:
      if (flags & kHandleLeft) r |= kHandleRight;
      if (flags & kHandleRight) r |= kHandleLeft;
      if (flags & kHandleTop) r |= kHandleBottom;
      if (flags & kHandleBottom) r |= kHandleTop;
      break;
    case 270:
      if (flags & kHandleRight) r |= kHandleTop;
      if (flags & kHandleTop) r |= kHandleLeft;
      if (flags & kHandleBottom) r |= kHandleRight;
      if (flags & kHandleLeft) r |= kHandleBottom;
      std::swap(flipHorizontal, flipVertical);
      break;
    default: return kHandleNone;
  }
  if (flipHorizontal) {
    if (r & kHandleLeft) r = (r & ~kHandleLeft) | kHandleRight;
    else if (r & kHandleRight) r = (r & ~kHandleRight) | kHandleLeft;
  }
  if (flipVertical) {
    if (r & kHandleTop) r = (r & ~kHandleTop) | kHandleBottom;
    else if (r & kHandleBottom) r = (r & ~kHandleBottom) | kHandleTop;
  }
  return r;
}

RECT ResizeRectByAlign(HandleFlags flags, const RECT& old, float x, float y, int ratioWidth, int ratioHeight,
                       int canvasWidth, int canvasHeight, bool keepRatio) {
  int px = static_cast<int>(std::clamp(x, 0.0f, static_cast<float>(canvasWidth)));
  int py = static_cast<int>(std::clamp(y, 0.0f, static_cast<float>(canvasHeight)));
  KeepShortOfOppositeEdges(flags, old, px, py);
  // Without a ratio to keep (a source that has no size yet) the drag resizes freely.
  if (!keepRatio || ratioWidth <= 0 || ratioHeight <= 0) return FreeResize(flags, old, px, py);

  const double k = static_cast<double>(ratioHeight) / ratioWidth;
  const double inverseK = static_cast<double>(ratioWidth) / ratioHeight;
  RECT r{0, 0, 0, 0};
  switch (flags) {
    case kHandleLeft:
    case kHandleLeft | kHandleTop:
      r.right = old.right;
      r.bottom = old.bottom;
      r.left = px;
      r.top = r.bottom - Truncated(Width(r) * k);
      if (Outside(r.top, canvasHeight)) {
        r.top = std::clamp(r.top, 0, canvasHeight);
        r.left = r.right - Truncated(Height(r) * inverseK);
      }
      break;
    case kHandleRight:
    case kHandleRight | kHandleBottom:
      r.left = old.left;
      r.top = old.top;
      r.right = px;
      r.bottom = r.top + Truncated(Width(r) * k);
      if (Outside(r.bottom, canvasHeight)) {
        r.bottom = std::clamp(r.bottom, 0, canvasHeight);
        r.right = r.left + Truncated(Height(r) * inverseK);
      }
      break;
    case kHandleTop:
      r.right = old.right;
      r.bottom = old.bottom;
      r.top = py;
      r.left = r.right - Truncated(Height(r) * inverseK);
      if (Outside(r.left, canvasWidth)) {
        r.left = std::clamp(r.left, 0, canvasWidth);
        r.top = r.bottom - Truncated(Width(r) * k);
      }
      break;
    case kHandleBottom:
      r.left = old.left;
      r.top = old.top;
      r.bottom = py;
      r.right = r.left + Truncated(Height(r) * inverseK);
      if (Outside(r.right, canvasWidth)) {
        r.right = std::clamp(r.right, 0, canvasWidth);
        r.bottom = r.top + Truncated(Width(r) * k);
      }
      break;
    case kHandleRight | kHandleTop:
      r.left = old.left;
      r.bottom = old.bottom;
      r.right = px;
      r.top = r.bottom - Truncated(Width(r) * k);
      break;
    case kHandleLeft | kHandleBottom:
      r.right = old.right;
      r.top = old.top;
      r.left = px;
      r.bottom = r.top + Truncated(Width(r) * k);
      break;
    default: break;
  }
  return r;
}

SourceTransform ResizeTransform(const SourceTransform& transform, const RECT& before, const RECT& after,
                                int rotation) {
  SourceTransform t = transform;
  const float widthRatio = Ratio(Width(after), Width(before));
  const float heightRatio = Ratio(Height(after), Height(before));
  const int dl = after.left - before.left;
  const int dt = after.top - before.top;
  const int dr = after.right - before.right;
  const int db = after.bottom - before.bottom;
  switch (rotation % kFullTurn) {
    case 0:
      t.scaleX = ScaledOrKept(t.scaleX, widthRatio);
      t.scaleY = ScaledOrKept(t.scaleY, heightRatio);
      t.x += dl;
      t.y += dt;
      break;
    case 90:
      t.scaleX = ScaledOrKept(t.scaleX, heightRatio);
      t.scaleY = ScaledOrKept(t.scaleY, widthRatio);
      t.x += dr;
      t.y += dt;
      break;
    case 180:
      t.scaleX = ScaledOrKept(t.scaleX, widthRatio);
      t.scaleY = ScaledOrKept(t.scaleY, heightRatio);
      t.x += dr;
      t.y += db;
      break;
    case 270:
      t.scaleX = ScaledOrKept(t.scaleX, heightRatio);
      t.scaleY = ScaledOrKept(t.scaleY, widthRatio);
      t.x += dl;
      t.y += db;
      break;
    default: break;
  }
  return t;
}

bool SwapsSizeForRotation(int rotation) {
  int r = rotation % kFullTurn;
  return r == 90 || r == 270;
}

RECT OrderedRect(const RECT& rc) {
  return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
              std::max(rc.top, rc.bottom)};
}

MoveStep ClampMoveToCanvas(const RECT& ordered, int dx, int dy, int canvasWidth, int canvasHeight) {
  RECT moved{ordered.left + dx, ordered.top + dy, ordered.right + dx, ordered.bottom + dy};
  if (moved.left < 0) dx -= moved.left;
  else if (moved.right > canvasWidth) dx += canvasWidth - moved.right;
  if (moved.top < 0) dy -= moved.top;
  else if (moved.bottom > canvasHeight) dy += canvasHeight - moved.bottom;
  return MoveStep{dx, dy};
}

HandleCursor CursorForHandle(HandleFlags flags) {
  switch (flags) {
    case kHandleNone: return HandleCursor::Arrow;
    case kHandleLeft:
    case kHandleRight: return HandleCursor::SizeWE;
    case kHandleTop:
    case kHandleBottom: return HandleCursor::SizeNS;
    case kHandleLeft | kHandleTop:
    case kHandleRight | kHandleBottom: return HandleCursor::SizeNWSE;
    case kHandleRight | kHandleTop:
    case kHandleLeft | kHandleBottom: return HandleCursor::SizeNESW;
    case kHandleMove: return HandleCursor::SizeAll;
    default: return HandleCursor::Unchanged;
  }
}

bool NearlyEqual(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }
