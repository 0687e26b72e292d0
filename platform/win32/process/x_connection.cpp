#include "platform/win32/process/x_connection.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/win32/core/window_table.h"

namespace {

constexpr std::uint64_t kXidLimit = 1ULL << 32;

struct ConnectionState {
  std::mutex mutex;
  XConnection connection{nullptr, nullptr};
};

ConnectionState& State() {
  static ConnectionState state;
  return state;
}

std::atomic<OwnWindowResolver> g_ownResolver{nullptr};

}  // namespace

const XConnection* GetXConnection() {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  auto& x = state.connection;
  if (x.conn && !xcb_connection_has_error(x.conn)) return &x;
  // A dropped connection is kept (not freed) so that a caller still holding it never reads freed
  // memory; this happens only when the server went away.
  int screenNumber = 0;
  xcb_connection_t* conn = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(conn)) {
    xcb_disconnect(conn);
    return nullptr;
  }
  auto it = xcb_setup_roots_iterator(xcb_get_setup(conn));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  x = XConnection{conn, it.data};
  return &x;
}

xcb_atom_t InternAtom(const XConnection& x, const char* name) {
  auto cookie = xcb_intern_atom(x.conn, 0, static_cast<std::uint16_t>(std::char_traits<char>::length(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x.conn, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

std::vector<std::uint32_t> PropertyLongs(const XConnection& x, xcb_window_t window, const char* name,
                                         std::uint32_t maxLongs, xcb_atom_t type) {
  XReply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
      x.conn, xcb_get_property(x.conn, 0, window, InternAtom(x, name), type, 0, maxLongs), nullptr)};
  if (!reply.reply || reply.reply->type == XCB_ATOM_NONE || reply.reply->format != 32) return {};
  std::vector<std::uint32_t> values(static_cast<size_t>(xcb_get_property_value_length(reply.reply)) / 4);
  if (!values.empty()) std::memcpy(values.data(), xcb_get_property_value(reply.reply), values.size() * 4);
  return values;
}

std::optional<std::uint32_t> XWindowOf(HWND hwnd) {
  const auto value = reinterpret_cast<std::uint64_t>(hwnd);
  if (value == 0) {
    const XConnection* x = GetXConnection();
    if (!x) return std::nullopt;
    return x->screen->root;
  }
  if (value < kXidLimit && !win32_core::IsOwnHandle(hwnd)) return static_cast<std::uint32_t>(value);
  if (const OwnWindowResolver resolver = g_ownResolver.load()) return resolver(hwnd);
  return std::nullopt;
}

void SetOwnWindowResolver(OwnWindowResolver resolver) { g_ownResolver.store(resolver); }
