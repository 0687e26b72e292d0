#include "platform/win32/hotkeys/HotkeyGrabber.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "platform/win32/core/debug.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/hotkeys/hotkeys.h"
#include "platform/win32/shell/last_error.h"

namespace {

constexpr std::uint8_t kBadAccess = 10;

std::uint16_t MaskOfModifiers(UINT modifiers) {
  std::uint16_t mask = 0;
  if (modifiers & MOD_ALT) mask |= XCB_MOD_MASK_1;
  if (modifiers & MOD_CONTROL) mask |= XCB_MOD_MASK_CONTROL;
  if (modifiers & MOD_SHIFT) mask |= XCB_MOD_MASK_SHIFT;
  if (modifiers & MOD_WIN) mask |= XCB_MOD_MASK_4;
  return mask;
}

}  // namespace

HotkeyGrabber* HotkeyGrabber::Instance() {
  static const std::unique_ptr<HotkeyGrabber> instance = []() -> std::unique_ptr<HotkeyGrabber> {
    int screenNumber = 0;
    xcb_connection_t* conn = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(conn)) {
      xcb_disconnect(conn);
      return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(conn));
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    return std::unique_ptr<HotkeyGrabber>(new HotkeyGrabber(conn, screens.data->root));
  }();
  return instance.get();
}

HotkeyGrabber::HotkeyGrabber(xcb_connection_t* conn, xcb_window_t root)
    : conn_(conn), root_(root), wakeWindow_(xcb_generate_id(conn)), map_(XKeyboardMap::Read(conn)) {
  // An unmapped window of our own, to which the owner sends the thread its stop.
  xcb_create_window(conn_, 0, wakeWindow_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                    0, nullptr);
  xcb_flush(conn_);
  thread_ = std::thread([this] { Run(); });
}

HotkeyGrabber::~HotkeyGrabber() {
  Stop();
  thread_.join();
  xcb_disconnect(conn_);
}

void HotkeyGrabber::Stop() {
  xcb_client_message_event_t stop{};
  stop.response_type = XCB_CLIENT_MESSAGE;
  stop.format = 32;
  stop.window = wakeWindow_;
  stop.type = XCB_ATOM_NONE;
  xcb_send_event(conn_, 0, wakeWindow_, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&stop));
  xcb_flush(conn_);
}

void HotkeyGrabber::Run() {
  while (xcb_generic_event_t* event = xcb_wait_for_event(conn_)) {
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_CLIENT_MESSAGE &&
        reinterpret_cast<xcb_client_message_event_t*>(event)->window == wakeWindow_) {
      std::free(event);
      return;
    }
    if (type == XCB_KEY_PRESS) {
      const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
      for (const Hit& hit : HitsOf(press->detail, press->state))
        PostMessageW(hit.hwnd, WM_HOTKEY, static_cast<WPARAM>(hit.id), hit.lParam);
    } else if (type == XCB_MAPPING_NOTIFY &&
               reinterpret_cast<xcb_mapping_notify_event_t*>(event)->request != XCB_MAPPING_POINTER) {
      RegrabAll();
    }
    std::free(event);
  }
}

std::vector<std::pair<xcb_keycode_t, std::uint16_t>> HotkeyGrabber::GrabsFor(UINT modifiers, UINT vk) const {
  const std::uint16_t mask = MaskOfModifiers(modifiers);
  std::vector<std::uint16_t> variants = {mask, static_cast<std::uint16_t>(mask | XCB_MOD_MASK_LOCK)};
  if (const std::uint16_t numLock = map_.NumLockMask()) {
    variants.push_back(static_cast<std::uint16_t>(mask | numLock));
    variants.push_back(static_cast<std::uint16_t>(mask | numLock | XCB_MOD_MASK_LOCK));
  }
  std::vector<std::pair<xcb_keycode_t, std::uint16_t>> grabs;
  for (xcb_keycode_t code : map_.KeycodesOf(vk))
    for (std::uint16_t variant : variants) grabs.emplace_back(code, variant);
  return grabs;
}

bool HotkeyGrabber::Take(const std::vector<std::pair<xcb_keycode_t, std::uint16_t>>& grabs) {
  std::vector<std::pair<std::pair<xcb_keycode_t, std::uint16_t>, xcb_void_cookie_t>> asked;
  for (const auto& grab : grabs) {
    if (grabCounts_.count(grab)) continue;
    asked.emplace_back(grab, xcb_grab_key_checked(conn_, 0, root_, grab.second, grab.first, XCB_GRAB_MODE_ASYNC,
                                                  XCB_GRAB_MODE_ASYNC));
  }
  bool refused = false;
  std::vector<std::pair<xcb_keycode_t, std::uint16_t>> taken;
  for (const auto& [grab, cookie] : asked) {
    xcb_generic_error_t* error = xcb_request_check(conn_, cookie);
    if (!error) {
      taken.push_back(grab);
      continue;
    }
    if (error->error_code != kBadAccess) OutputDebugStringW(L"hotkeys: the server refused a key grab\n");
    refused = true;
    std::free(error);
  }
  if (refused) {
    for (const auto& grab : taken) xcb_ungrab_key(conn_, grab.first, root_, grab.second);
    Sync();
    return false;
  }
  for (const auto& grab : grabs) ++grabCounts_[grab];
  return true;
}

void HotkeyGrabber::Release(const std::vector<std::pair<xcb_keycode_t, std::uint16_t>>& grabs) {
  for (const auto& grab : grabs) {
    const auto found = grabCounts_.find(grab);
    if (found == grabCounts_.end() || --found->second > 0) continue;
    grabCounts_.erase(found);
    xcb_ungrab_key(conn_, grab.first, root_, grab.second);
  }
  Sync();
}

void HotkeyGrabber::Sync() {
  std::free(xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
}

DWORD HotkeyGrabber::Add(HWND hwnd, int id, UINT modifiers, UINT vk) {
  modifiers &= MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;
  std::lock_guard lock(mutex_);
  const bool held = std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return r.modifiers == modifiers && r.vk == vk;
  });
  if (held) return ERROR_HOTKEY_ALREADY_REGISTERED;
  auto grabs = GrabsFor(modifiers, vk);
  if (!Take(grabs)) return ERROR_HOTKEY_ALREADY_REGISTERED;
  registrations_.push_back(Registration{hwnd, id, modifiers, vk, std::move(grabs)});
  return ERROR_SUCCESS;
}

bool HotkeyGrabber::Remove(HWND hwnd, int id) {
  std::lock_guard lock(mutex_);
  bool found = false;
  for (auto it = registrations_.begin(); it != registrations_.end();) {
    if (it->hwnd != hwnd || it->id != id) {
      ++it;
      continue;
    }
    Release(it->grabs);
    it = registrations_.erase(it);
    found = true;
  }
  return found;
}

void HotkeyGrabber::RemoveWindow(HWND hwnd) {
  std::lock_guard lock(mutex_);
  for (auto it = registrations_.begin(); it != registrations_.end();) {
    if (it->hwnd != hwnd) {
      ++it;
      continue;
    }
    Release(it->grabs);
    it = registrations_.erase(it);
  }
}

void HotkeyGrabber::RegrabAll() {
  std::lock_guard lock(mutex_);
  map_ = XKeyboardMap::Read(conn_);
  std::set<std::pair<xcb_keycode_t, std::uint16_t>> wanted;
  for (Registration& registration : registrations_) {
    registration.grabs = GrabsFor(registration.modifiers, registration.vk);
    wanted.insert(registration.grabs.begin(), registration.grabs.end());
  }
  // Keys that keep their meaning stay grabbed throughout, so their hotkeys never miss a press.
  std::map<std::pair<xcb_keycode_t, std::uint16_t>, int> kept;
  for (const auto& [grab, count] : grabCounts_) {
    if (wanted.count(grab))
      kept.emplace(grab, 0);
    else
      xcb_ungrab_key(conn_, grab.first, root_, grab.second);
  }
  grabCounts_ = std::move(kept);
  // A key another program grabbed meanwhile stays unheard until the next mapping.
  for (Registration& registration : registrations_)
    if (!Take(registration.grabs)) registration.grabs.clear();
  for (auto it = grabCounts_.begin(); it != grabCounts_.end();) {
    if (it->second > 0) {
      ++it;
      continue;
    }
    xcb_ungrab_key(conn_, it->first.first, root_, it->first.second);
    it = grabCounts_.erase(it);
  }
  xcb_flush(conn_);
}

std::vector<HotkeyGrabber::Hit> HotkeyGrabber::HitsOf(xcb_keycode_t keycode, std::uint16_t state) {
  std::lock_guard lock(mutex_);
  const auto locks = static_cast<std::uint16_t>(XCB_MOD_MASK_LOCK | map_.NumLockMask());
  const auto pressed = static_cast<std::uint16_t>(state & 0xFF & ~locks);
  std::vector<Hit> hits;
  for (const Registration& registration : registrations_) {
    const bool match = std::any_of(registration.grabs.begin(), registration.grabs.end(), [&](const auto& grab) {
      return grab.first == keycode && grab.second == pressed;
    });
    if (match)
      hits.push_back(Hit{registration.hwnd, registration.id,
                         static_cast<LPARAM>(MAKELONG(static_cast<WORD>(registration.modifiers),
                                                      static_cast<WORD>(registration.vk)))});
  }
  return hits;
}
