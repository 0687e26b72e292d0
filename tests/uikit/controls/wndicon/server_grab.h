#pragma once
// Another X client that holds the server, as a busy or stuck client may: every other client's
// requests wait until it lets go. It lets go by itself after kReleaseAfterMs at the latest, so a
// caller that does wait is held up for a while instead of for ever.
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace wndicon_test {

class ServerGrab {
 public:
  static constexpr int kReleaseAfterMs = 10000;

  ServerGrab() : conn_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(conn_)) return;
    xcb_grab_server(conn_);
    std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
    held_ = true;
    watchdog_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::milliseconds(kReleaseAfterMs), [this] { return !held_; });
      UngrabLocked();
    });
  }
  ~ServerGrab() {
    Release();
    if (watchdog_.joinable()) watchdog_.join();
    xcb_disconnect(conn_);
  }
  ServerGrab(const ServerGrab&) = delete;
  ServerGrab& operator=(const ServerGrab&) = delete;

  bool held() {
    std::lock_guard lock(mutex_);
    return held_;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      UngrabLocked();
    }
    released_.notify_all();
  }

 private:
  void UngrabLocked() {
    if (!held_) return;
    held_ = false;
    xcb_ungrab_server(conn_);
    xcb_flush(conn_);
  }

  xcb_connection_t* conn_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::thread watchdog_;
};

}  // namespace wndicon_test
