#pragma once
// The X server connection of this layer (other programs' windows, screen copies), opened from
// $DISPLAY on first use and opened again after the server dropped it. xcb reports a failed request
// in that request's reply, so no process-wide error handler is involved.
// Threading: any thread (xcb serialises requests itself).
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/win32/core/types.h"

struct XConnection {
  xcb_connection_t* conn;
  xcb_screen_t* screen;
};

// Null when no X server can be reached.
const XConnection* GetXConnection();
xcb_atom_t InternAtom(const XConnection& x, const char* name);

// The 32-bit values of the window's property `name`, at most maxLongs of them. Empty when the
// window lacks the property or holds it in another format (or, with a type given, another type).
std::vector<std::uint32_t> PropertyLongs(const XConnection& x, xcb_window_t window, const char* name,
                                         std::uint32_t maxLongs = 8192,
                                         xcb_atom_t type = XCB_GET_PROPERTY_TYPE_ANY);

// Frees an xcb reply when it goes out of scope.
template <class Reply>
struct XReply {
  explicit XReply(Reply* r) : reply(r) {}
  Reply* reply;
  ~XReply() { std::free(reply); }
  XReply(const XReply&) = delete;
  XReply& operator=(const XReply&) = delete;
};

// The X window an HWND names: another program's window is its X id (below 2^32); null names the
// root window (the desktop); one of our own windows is resolved through the resolver the window
// kit installs. Empty when the handle names no X window.
std::optional<std::uint32_t> XWindowOf(HWND hwnd);
using OwnWindowResolver = std::optional<std::uint32_t> (*)(HWND hwnd);
void SetOwnWindowResolver(OwnWindowResolver resolver);
