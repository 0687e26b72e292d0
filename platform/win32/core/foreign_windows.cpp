#include <xcb/xcb.h>

#include <cstdlib>
#include <mutex>

#include "platform/win32/core/window_table.h"

namespace win32_core {
namespace {

// One connection for these look-ups, made on first use. xcb reports a missing window as an
// error reply to this request only, so no process-wide error handler is involved.
class ForeignDisplay {
 public:
  ~ForeignDisplay() {
    if (conn_) xcb_disconnect(conn_);
  }

  bool WindowExists(std::uint32_t id) {
    std::lock_guard lock(mutex_);
    if (!Connect()) return false;
    xcb_generic_error_t* error = nullptr;
    auto cookie = xcb_get_window_attributes(conn_, id);
    auto* reply = xcb_get_window_attributes_reply(conn_, cookie, &error);
    const bool exists = reply != nullptr;
    std::free(reply);
    std::free(error);
    return exists;
  }

 private:
  bool Connect() {
    if (conn_ && !xcb_connection_has_error(conn_)) return true;
    if (conn_) xcb_disconnect(conn_);
    conn_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(conn_)) {
      xcb_disconnect(conn_);
      conn_ = nullptr;
    }
    return conn_ != nullptr;
  }

  std::mutex mutex_;
  xcb_connection_t* conn_ = nullptr;
};

}  // namespace

bool IsForeignWindow(HWND hwnd) {
  const auto id = reinterpret_cast<std::uint64_t>(hwnd);
  if (id == 0 || IsOwnHandle(hwnd)) return false;
  static ForeignDisplay display;
  return display.WindowExists(static_cast<std::uint32_t>(id));
}

}  // namespace win32_core
