#pragma once
// The libobs canvas as the modes size it.
//
// Threading: user-interface thread only.

// The size a mode takes when its content gives none.
inline constexpr int kFallbackCanvasWidth = 1000;
inline constexpr int kFallbackCanvasHeight = 600;

// Changes the canvas to width x height: 1 when it has that size afterwards (also when it had it
// already, which the engine answers as "unchanged"), 0 when it could not be changed.
int ApplyCanvasSize(int width, int height);
