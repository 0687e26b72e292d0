#pragma once
// The X side of the global hotkeys: a connection of its own, on which every registered
// combination is grabbed on the root window, and a thread that turns its key presses into
// WM_HOTKEY. Each combination is grabbed four times, with and without CapsLock and NumLock, so
// the lock keys never hide a hotkey. Two registrations that share a key (Home and the keypad's
// Home) share its grab, which ends with the last of them. A new keyboard mapping grabs every
// registration again, on the keys that make its virtual key now.
//
// Threading: every public function may be called from any thread; one mutex guards the
// registrations, the grabs and the mapping; the thread posts WM_HOTKEY without holding it.
#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/core/types.h"
#include "platform/win32/hotkeys/x_keyboard_map.h"

class HotkeyGrabber {
 public:
  // The process's grabber, started on first use; null when no X server can be reached.
  static HotkeyGrabber* Instance();
  ~HotkeyGrabber();
  HotkeyGrabber(const HotkeyGrabber&) = delete;
  HotkeyGrabber& operator=(const HotkeyGrabber&) = delete;

  // ERROR_SUCCESS, or ERROR_HOTKEY_ALREADY_REGISTERED when this program or another holds it.
  DWORD Add(HWND hwnd, int id, UINT modifiers, UINT vk);
  // False when the window has no such id.
  bool Remove(HWND hwnd, int id);
  void RemoveWindow(HWND hwnd);

 private:
  struct Registration {
    HWND hwnd;
    int id;
    UINT modifiers;
    UINT vk;
    std::vector<std::pair<xcb_keycode_t, std::uint16_t>> grabs;  // keycode, full modifier mask
  };
  struct Hit {
    HWND hwnd;
    int id;
    LPARAM lParam;
  };

  HotkeyGrabber(xcb_connection_t* conn, xcb_window_t root);
  void Run();
  // Under the mutex. The grabs one registration needs with the current mapping.
  std::vector<std::pair<xcb_keycode_t, std::uint16_t>> GrabsFor(UINT modifiers, UINT vk) const;
  // Under the mutex. Takes the grabs not held yet; false, taking none, when the server refuses one.
  bool Take(const std::vector<std::pair<xcb_keycode_t, std::uint16_t>>& grabs);
  // Under the mutex. Returns once the server has let go of the keys, as a caller may pass them on.
  void Release(const std::vector<std::pair<xcb_keycode_t, std::uint16_t>>& grabs);
  void Sync();
  void RegrabAll();
  std::vector<Hit> HitsOf(xcb_keycode_t keycode, std::uint16_t state);
  void Stop();

  xcb_connection_t* conn_;
  xcb_window_t root_;
  xcb_window_t wakeWindow_;
  std::mutex mutex_;
  XKeyboardMap map_;
  std::vector<Registration> registrations_;
  std::map<std::pair<xcb_keycode_t, std::uint16_t>, int> grabCounts_;
  std::thread thread_;
};
