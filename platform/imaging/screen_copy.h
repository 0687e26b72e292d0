#pragma once
// Copies of what the X server shows: an area of the root window (the whole desktop, every
// monitor) or of one window. Under a compositor a window's pixels are read from its own off-screen
// content, so windows above it do not cover it; without one they are what the screen shows in the
// window's area. (Redirecting a window just for one copy would only copy the screen into it and
// make its program repaint.)
// Threading: any thread.
#include <cstdint>

// Writes width x height pixels as 32-bit B, G, R, 0 (top row first, `stride` bytes a row) from
// the window's area at x, y (window coordinates). Parts outside the window are black. False when
// the window cannot be read.
bool CopyXWindowArea(std::uint32_t window, int x, int y, int width, int height, std::uint8_t* out, int stride);
