#include "painted_monitor.h"

#include <cstdlib>

namespace {
// Distinct, saturated and mid-tone colours, so a shifted, flipped or channel-swapped copy shows.
constexpr std::uint32_t kPalette[16] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFFFF00, 0x00FFFF,
                                        0xFF00FF, 0x808080, 0x800000, 0x008000, 0x000080, 0xC0C0C0,
                                        0xFF8000, 0x8000FF, 0x00FF80, 0x404040};
}

PaintedMonitor::PaintedMonitor() {
  conn_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conn_)) return;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
  window_ = xcb_generate_id(conn_);
  const std::uint32_t values[] = {0x000000, 1};
  xcb_create_window(conn_, XCB_COPY_FROM_PARENT, window_, screen->root, kLeft, 0, kWidth, kHeight, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                    values);
  xcb_map_window(conn_, window_);
  Paint();
}

PaintedMonitor::~PaintedMonitor() {
  if (window_) xcb_destroy_window(conn_, window_);
  xcb_flush(conn_);
  xcb_disconnect(conn_);
}

std::uint32_t PaintedMonitor::CellColour(int column, int row) { return kPalette[row * 4 + column]; }

std::uint32_t PaintedMonitor::ColourAt(int x, int y) {
  if (x >= kMarkerAt && x < kMarkerAt + kMarkerSize && y >= kMarkerAt && y < kMarkerAt + kMarkerSize)
    return kMarkerColour;
  return CellColour(x / kCellWidth, y / kCellHeight);
}

void PaintedMonitor::Paint() {
  const xcb_gcontext_t gc = xcb_generate_id(conn_);
  xcb_create_gc(conn_, gc, window_, 0, nullptr);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      const std::uint32_t colour = CellColour(column, row);
      xcb_change_gc(conn_, gc, XCB_GC_FOREGROUND, &colour);
      const xcb_rectangle_t cell{static_cast<std::int16_t>(column * kCellWidth), static_cast<std::int16_t>(row * kCellHeight),
                                 kCellWidth, kCellHeight};
      xcb_poly_fill_rectangle(conn_, window_, gc, 1, &cell);
    }
  }
  xcb_change_gc(conn_, gc, XCB_GC_FOREGROUND, &kMarkerColour);
  const xcb_rectangle_t marker{kMarkerAt, kMarkerAt, kMarkerSize, kMarkerSize};
  xcb_poly_fill_rectangle(conn_, window_, gc, 1, &marker);
  xcb_free_gc(conn_, gc);
  // A round trip: the server has drawn everything before the test reads the screen.
  std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
}
