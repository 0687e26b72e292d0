#include "platform/win32/process/window_functions.h"

#include <cstdlib>

#include "platform/win32/process/x_connection.h"

namespace {

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

}  // namespace

HWND GetDesktopWindow() {
  const XConnection* x = GetXConnection();
  return x ? AsHwnd(x->screen->root) : nullptr;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const XConnection* x = GetXConnection();
  const auto window = hwnd ? XWindowOf(hwnd) : std::nullopt;
  if (!x || !window || !rect) return FALSE;
  XReply<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(x->conn, xcb_get_geometry(x->conn, *window), nullptr)};
  if (!geometry.reply) return FALSE;
  XReply<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
      x->conn, xcb_translate_coordinates(x->conn, *window, x->screen->root, 0, 0), nullptr)};
  if (!origin.reply) return FALSE;
  const int border = geometry.reply->border_width;
  rect->left = origin.reply->dst_x - border;
  rect->top = origin.reply->dst_y - border;
  rect->right = origin.reply->dst_x + geometry.reply->width + border;
  rect->bottom = origin.reply->dst_y + geometry.reply->height + border;
  return TRUE;
}
