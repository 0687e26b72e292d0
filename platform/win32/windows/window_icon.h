#pragma once
// The icon a window shows for itself, read from its _NET_WM_ICON property (EWMH), which stands in
// for both the window's small icon and its class icon: X11 has no class icons. Reading it asks the
// X server only, never the window's program, so a hung program cannot hold the caller up; the
// property may still be large, so callers on the user-interface thread read it in the background.
//
// Threading: any thread.
#include <cstdint>
#include <vector>

#include "platform/win32/core/types.h"

struct WindowIconImage {
  int width = 0;
  int height = 0;
  // width × height pixels, premultiplied B, G, R, A in memory (the window kit's bitmap layout).
  std::vector<std::uint32_t> pixels;
  bool empty() const { return pixels.empty(); }
};

// Of the pictures the window announces, the smallest at least `side` pixels wide, else the
// largest. Empty when the window is gone or announces none.
WindowIconImage ReadWindowIcon(HWND hwnd, int side);
