#pragma once
// A window of another X client, as another program would make it, with the icons it announces
// in _NET_WM_ICON.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/win32/core/types.h"

namespace wndicon_test {

class ForeignWindow {
 public:
  // Check connected() before use: false without an X server.
  ForeignWindow() : conn_(xcb_connect(nullptr, nullptr)) {
    if (!connected()) return;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(conn_)).data;
    window_ = xcb_generate_id(conn_);
    xcb_create_window(conn_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    Sync();
  }
  ~ForeignWindow() {
    if (connected()) xcb_destroy_window(conn_, window_);
    xcb_disconnect(conn_);
  }
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  bool connected() const { return !xcb_connection_has_error(conn_); }
  HWND hwnd() const { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window_)); }

  // Square pictures of one opaque colour (0xRRGGBB) each, by side.
  void SetIcons(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& sideAndColor) {
    std::vector<std::uint32_t> value;
    for (auto [side, color] : sideAndColor) {
      value.push_back(side);
      value.push_back(side);
      value.insert(value.end(), side * side, 0xFF000000u | color);
    }
    xcb_change_property(conn_, XCB_PROP_MODE_REPLACE, window_, Atom("_NET_WM_ICON"), XCB_ATOM_CARDINAL, 32,
                        static_cast<std::uint32_t>(value.size()), value.data());
    Sync();
  }

 private:
  xcb_atom_t Atom(const char* name) {
    auto* reply = xcb_intern_atom_reply(conn_, xcb_intern_atom(conn_, 0, static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
  }
  void Sync() { std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr)); }

  xcb_connection_t* conn_;
  xcb_window_t window_ = 0;
};

}  // namespace wndicon_test
