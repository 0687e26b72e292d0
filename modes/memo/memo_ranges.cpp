#include "modes/memo/memo_ranges.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFullTurn = 360.0f;

float Coordinate(float value) {
  if (!std::isfinite(value)) return 0.0f;
  return std::clamp(value, -static_cast<float>(kMostMemoCoordinate), static_cast<float>(kMostMemoCoordinate));
}

float Scale(float value) {
  if (!std::isfinite(value) || value == 0.0f) return 1.0f;
  return std::copysign(std::clamp(std::fabs(value), kLeastMemoScale, kMostMemoScale), value);
}

float Rotation(float degrees) {
  if (!std::isfinite(degrees)) return 0.0f;
  const float turned = std::fmod(degrees, kFullTurn);
  return turned < 0.0f ? turned + kFullTurn : turned;
}

int Crop(int pixels) { return std::clamp(pixels, 0, kMostMemoCoordinate); }

}  // namespace

bool IsMemoCoordinate(float value) {
  return std::isfinite(value) && std::fabs(value) <= static_cast<float>(kMostMemoCoordinate);
}

SourceTransform HeldToRange(const SourceTransform& t) {
  SourceTransform held = t;
  held.x = Coordinate(t.x);
  held.y = Coordinate(t.y);
  held.rotation = Rotation(t.rotation);
  held.scaleX = Scale(t.scaleX);
  held.scaleY = Scale(t.scaleY);
  held.cropLeft = Crop(t.cropLeft);
  held.cropTop = Crop(t.cropTop);
  held.cropRight = Crop(t.cropRight);
  held.cropBottom = Crop(t.cropBottom);
  return held;
}

SourceTransform HeldUpright(const SourceTransform& t) {
  SourceTransform held = HeldToRange(t);
  held.scaleX = std::fabs(held.scaleX);
  held.scaleY = std::fabs(held.scaleY);
  return held;
}

std::array<int, 4> BoxHeldToRange(const std::array<int, 4>& box) {
  std::array<int, 4> held{};
  for (size_t i = 0; i < box.size(); ++i) held[i] = std::clamp(box[i], -kMostMemoCoordinate, kMostMemoCoordinate);
  return held;
}
