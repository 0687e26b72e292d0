#include "tests/platform/kit/x11/server_view.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

ServerView::ServerView() : c_(xcb_connect(nullptr, nullptr)) {}

ServerView::~ServerView() { xcb_disconnect(c_); }

QRegion ServerView::Region(xcb_window_t window, xcb_shape_kind_t kind) {
  QRegion region;
  auto* reply = xcb_shape_get_rectangles_reply(c_, xcb_shape_get_rectangles(c_, window, kind), nullptr);
  if (!reply) return region;
  const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply);
  for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
    region += QRect(r[i].x, r[i].y, r[i].width, r[i].height);
  std::free(reply);
  return region;
}

int ServerView::Depth(xcb_window_t window) {
  auto* reply = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
  const int depth = reply ? reply->depth : 0;
  std::free(reply);
  return depth;
}

QRect ServerView::Geometry(xcb_window_t window) {
  auto* reply = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
  const QRect rect = reply ? QRect(reply->x, reply->y, reply->width, reply->height) : QRect();
  std::free(reply);
  return rect;
}

std::vector<xcb_window_t> ServerView::TopLevels() {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, screen->root), nullptr);
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree);
  std::vector<xcb_window_t> windows(children, children + xcb_query_tree_children_length(tree));
  std::free(tree);
  return windows;
}

xcb_window_t ServerView::Below(xcb_window_t window) {
  const std::vector<xcb_window_t> windows = TopLevels();
  const auto found = std::find(windows.begin(), windows.end(), window);
  return found == windows.end() || found == windows.begin() ? 0 : *(found - 1);
}

bool ServerView::Above(xcb_window_t upper, xcb_window_t lower) {
  const std::vector<xcb_window_t> windows = TopLevels();
  const auto u = std::find(windows.begin(), windows.end(), upper);
  const auto l = std::find(windows.begin(), windows.end(), lower);
  return u != windows.end() && l != windows.end() && u > l;
}

xcb_window_t ServerView::TransientFor(xcb_window_t window) {
  auto* reply = xcb_get_property_reply(
      c_, xcb_get_property(c_, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
  xcb_window_t owner = 0;
  if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
    owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
  std::free(reply);
  return owner;
}

void ServerView::Raise(xcb_window_t window) {
  const uint32_t top[] = {XCB_STACK_MODE_ABOVE};
  xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, top);
  xcb_flush(c_);
}

void ServerView::OwnCompositorSelection() {
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
  owner_ = xcb_generate_id(c_);
  xcb_create_window(c_, XCB_COPY_FROM_PARENT, owner_, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  const char* name = "_NET_WM_CM_S0";
  auto* atom =
      xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  xcb_set_selection_owner(c_, owner_, atom->atom, XCB_CURRENT_TIME);
  std::free(atom);
  xcb_flush(c_);
}

void ServerView::DropCompositorSelection() {
  xcb_destroy_window(c_, owner_);
  xcb_flush(c_);
}
