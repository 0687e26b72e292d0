#pragma once
// A client of its own that reads windows as the X server holds them (shape, depth, place,
// stacking), and can play the compositing manager by owning its selection.
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QRect>
#include <QRegion>

#include <vector>

class ServerView {
 public:
  ServerView();
  ~ServerView();
  ServerView(const ServerView&) = delete;
  ServerView& operator=(const ServerView&) = delete;

  QRegion Region(xcb_window_t window, xcb_shape_kind_t kind);
  // 0 for a window that does not exist.
  int Depth(xcb_window_t window);
  // Relative to the window's parent; empty for a window that does not exist.
  QRect Geometry(xcb_window_t window);
  // The root's children, bottom to top.
  std::vector<xcb_window_t> TopLevels();
  // The root's child stacked directly below a child; 0 for the lowest.
  xcb_window_t Below(xcb_window_t window);

  // Whether `upper` is stacked above `lower` (both children of the root).
  bool Above(xcb_window_t upper, xcb_window_t lower);
  // The window WM_TRANSIENT_FOR names; 0 for none.
  xcb_window_t TransientFor(xcb_window_t window);
  // Stacks a window on top, as a window manager does for a window clicked.
  void Raise(xcb_window_t window);

  void OwnCompositorSelection();
  void DropCompositorSelection();

 private:
  xcb_connection_t* c_;
  xcb_window_t owner_ = 0;
};
