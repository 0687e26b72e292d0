#pragma once
// A window of known colours over the whole second monitor of the test X server (x 1920..3839 of
// a 3840x1080 root): a 4 x 4 grid of colours, each cell 480 x 270, with a 10 x 10 marker square
// at 100,100 of the first cell. Override-redirect, so no window manager moves it.
#include <xcb/xcb.h>

#include <cstdint>

class PaintedMonitor {
 public:
  static constexpr int kLeft = 1920;
  static constexpr int kWidth = 1920;
  static constexpr int kHeight = 1080;
  static constexpr int kCellWidth = 480;
  static constexpr int kCellHeight = 270;
  static constexpr int kMarkerAt = 100;
  static constexpr int kMarkerSize = 10;
  static constexpr std::uint32_t kMarkerColour = 0x123456;

  PaintedMonitor();
  ~PaintedMonitor();
  bool ok() const { return window_ != 0; }
  std::uint32_t window() const { return window_; }
  // The colour (0xRRGGBB) the window shows at x, y of its own area.
  static std::uint32_t ColourAt(int x, int y);
  static std::uint32_t CellColour(int column, int row);
  // Paints again (the server may drop what it showed before the window was mapped).
  void Paint();

 private:
  xcb_connection_t* conn_ = nullptr;
  std::uint32_t window_ = 0;
};
