#pragma once
// The libobs canvas as the modes size it.
//
// Threading: user-interface thread only.

#include <utility>

// The size a mode takes when its content gives none.
inline constexpr int kFallbackCanvasWidth = 1000;
inline constexpr int kFallbackCanvasHeight = 600;

// The size itself, or the fallback where a side is below 1.
inline std::pair<int, int> SizeOrFallback(int width, int height) {
  if (width < 1 || height < 1) return {kFallbackCanvasWidth, kFallbackCanvasHeight};
  return {width, height};
}

// Changes the canvas to width x height: 1 when it has that size afterwards (also when it had it
// already, which the engine answers as "unchanged"), 0 when it could not be changed.
int ApplyCanvasSize(int width, int height);
