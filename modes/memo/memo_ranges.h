#pragma once
// The ranges a saved placement is held to, whatever a file or a caller hands in: finite numbers,
// positions and boxes within a few canvases of the largest size off the origin, scales of a size
// between the least and the most (a mirrored camera keeps its sign), crops of no negative size,
// rotations within one turn.
//
// Threading: pure functions.
#include <array>

#include "engine/task/SourceTransform.h"

// The farthest a position or a box edge lies off the origin, in canvas pixels.
inline constexpr int kMostMemoCoordinate = 4 * 16384;
inline constexpr float kLeastMemoScale = 0.01f;
inline constexpr float kMostMemoScale = 100.0f;

// A finite coordinate within kMostMemoCoordinate of the origin, which HeldToRange keeps as it is.
bool IsMemoCoordinate(float value);
SourceTransform HeldToRange(const SourceTransform& transform);
// As HeldToRange, with both scales positive: for what is never shown mirrored (watermarks).
SourceTransform HeldUpright(const SourceTransform& transform);
// Each edge within kMostMemoCoordinate of the origin.
std::array<int, 4> BoxHeldToRange(const std::array<int, 4>& box);
