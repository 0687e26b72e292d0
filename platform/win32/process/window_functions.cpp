#include "platform/win32/process/window_functions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/core/messages.h"
#include "platform/win32/core/window_table.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/process/window_commands.h"
#include "platform/win32/process/x_connection.h"
#include "platform/win32/shell/native_text.h"

namespace {

constexpr std::uint32_t kIconicState = 3;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kSourcePager = 2;  // EWMH: a request on the user's behalf, which managers honour
constexpr std::uint32_t kStateRemove = 0;
constexpr std::uint32_t kStateAdd = 1;
constexpr std::uint32_t kPropertyLongs = 8192;
constexpr std::uint32_t kRootEventMask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;

HWND AsHwnd(std::uint32_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

struct Target {
  const XConnection* x;
  xcb_window_t window;
};

// The connection and X window of a handle; window 0 when there is none.
Target Resolve(HWND hwnd) {
  const XConnection* x = GetXConnection();
  const auto window = hwnd && x ? XWindowOf(hwnd) : std::nullopt;
  return Target{x, window ? *window : 0};
}

std::vector<std::uint8_t> Property(const XConnection& x, xcb_window_t window, xcb_atom_t property, xcb_atom_t* type = nullptr) {
  XReply<xcb_get_property_reply_t> reply{xcb_get_property_reply(
      x.conn, xcb_get_property(x.conn, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kPropertyLongs), nullptr)};
  if (!reply.reply || reply.reply->type == XCB_ATOM_NONE) return {};
  if (type) *type = reply.reply->type;
  const auto* data = static_cast<const std::uint8_t*>(xcb_get_property_value(reply.reply));
  return std::vector<std::uint8_t>(data, data + xcb_get_property_value_length(reply.reply));
}

std::vector<std::uint32_t> Cardinals(const XConnection& x, xcb_window_t window, const char* name) {
  const auto bytes = Property(x, window, InternAtom(x, name));
  std::vector<std::uint32_t> values(bytes.size() / 4);
  if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * 4);
  return values;
}

std::wstring WindowTitle(const XConnection& x, xcb_window_t window) {
  auto bytes = Property(x, window, InternAtom(x, "_NET_WM_NAME"));
  if (!bytes.empty()) return WideFromNative(std::string(bytes.begin(), bytes.end()));
  xcb_atom_t type = XCB_ATOM_NONE;
  bytes = Property(x, window, XCB_ATOM_WM_NAME, &type);
  if (type == XCB_ATOM_STRING) return std::wstring(bytes.begin(), bytes.end());  // Latin-1
  return WideFromNative(std::string(bytes.begin(), bytes.end()));
}

// Both parts of WM_CLASS: instance and class.
std::vector<std::wstring> WindowClasses(const XConnection& x, xcb_window_t window) {
  const auto bytes = Property(x, window, XCB_ATOM_WM_CLASS);
  std::vector<std::wstring> parts;
  std::string part;
  for (auto b : bytes) {
    if (b == 0) {
      parts.push_back(WideFromNative(part));
      part.clear();
    } else {
      part += static_cast<char>(b);
    }
  }
  if (!part.empty()) parts.push_back(WideFromNative(part));
  return parts;
}

bool HasClass(const XConnection& x, xcb_window_t window, const std::wstring& className) {
  const auto classes = WindowClasses(x, window);
  return std::find(classes.begin(), classes.end(), className) != classes.end();
}

std::vector<xcb_window_t> TopLevelWindows(const XConnection& x) {
  std::vector<xcb_window_t> windows;
  for (auto w : Cardinals(x, x.screen->root, "_NET_CLIENT_LIST")) windows.push_back(w);
  XReply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(x.conn, xcb_query_tree(x.conn, x.screen->root), nullptr)};
  if (tree.reply) {
    const xcb_window_t* children = xcb_query_tree_children(tree.reply);
    for (int i = 0; i < xcb_query_tree_children_length(tree.reply); ++i) windows.push_back(children[i]);
  }
  return windows;
}

// A manager that ended leaves its announcement on the root window; only a live one keeps the
// check window it names, whose own property names itself.
bool HasWindowManager(const XConnection& x) {
  const auto check = Cardinals(x, x.screen->root, "_NET_SUPPORTING_WM_CHECK");
  if (check.empty() || check[0] == 0) return false;
  const auto self = Cardinals(x, check[0], "_NET_SUPPORTING_WM_CHECK");
  return !self.empty() && self[0] == check[0];
}

void SendToRoot(const XConnection& x, xcb_window_t window, const char* type, std::uint32_t d0, std::uint32_t d1 = 0,
                std::uint32_t d2 = 0) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = InternAtom(x, type);
  event.data.data32[0] = d0;
  event.data.data32[1] = d1;
  event.data.data32[2] = d2;
  xcb_send_event(x.conn, 0, x.screen->root, kRootEventMask, reinterpret_cast<const char*>(&event));
}

int CopyText(const std::wstring& text, LPWSTR out, int count) {
  if (!out || count <= 0) return 0;
  const int n = std::min<int>(static_cast<int>(text.size()), count - 1);
  std::wmemcpy(out, text.c_str(), n);
  out[n] = 0;
  return n;
}

bool Viewable(const XConnection& x, xcb_window_t window) {
  XReply<xcb_get_window_attributes_reply_t> attributes{
      xcb_get_window_attributes_reply(x.conn, xcb_get_window_attributes(x.conn, window), nullptr)};
  return attributes.reply && attributes.reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void Sync(const XConnection& x) { std::free(xcb_get_input_focus_reply(x.conn, xcb_get_input_focus(x.conn), nullptr)); }

}  // namespace

HWND GetDesktopWindow() {
  const XConnection* x = GetXConnection();
  return x ? AsHwnd(x->screen->root) : nullptr;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  const Target t = Resolve(hwnd);
  if (!t.window || !rect) return FALSE;
  XReply<xcb_get_geometry_reply_t> geometry{xcb_get_geometry_reply(t.x->conn, xcb_get_geometry(t.x->conn, t.window), nullptr)};
  if (!geometry.reply) return FALSE;
  XReply<xcb_translate_coordinates_reply_t> origin{xcb_translate_coordinates_reply(
      t.x->conn, xcb_translate_coordinates(t.x->conn, t.window, t.x->screen->root, 0, 0), nullptr)};
  if (!origin.reply) return FALSE;
  const int border = geometry.reply->border_width;
  rect->left = origin.reply->dst_x - border;
  rect->top = origin.reply->dst_y - border;
  rect->right = origin.reply->dst_x + geometry.reply->width + border;
  rect->bottom = origin.reply->dst_y + geometry.reply->height + border;
  return TRUE;
}

BOOL GetWindowFrameRect(HWND hwnd, RECT* rect) {
  if (!GetWindowRect(hwnd, rect)) return FALSE;
  const Target t = Resolve(hwnd);
  // Left, right, top, bottom.
  const auto extents = Cardinals(*t.x, t.window, "_NET_FRAME_EXTENTS");
  if (extents.size() < 4) return TRUE;
  rect->left -= static_cast<LONG>(extents[0]);
  rect->right += static_cast<LONG>(extents[1]);
  rect->top -= static_cast<LONG>(extents[2]);
  rect->bottom += static_cast<LONG>(extents[3]);
  return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  const XConnection* x = GetXConnection();
  if (!x) return nullptr;
  for (xcb_window_t window : TopLevelWindows(*x)) {
    if (windowName && WindowTitle(*x, window) != windowName) continue;
    if (className && !HasClass(*x, window, className)) continue;
    return AsHwnd(window);
  }
  return nullptr;
}

int GetWindowTextW(HWND hwnd, LPWSTR text, int count) {
  if (text && count > 0) text[0] = 0;
  if (win32_core::IsOwnHandle(hwnd))
    return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(text)));
  const Target t = Resolve(hwnd);
  return t.window ? CopyText(WindowTitle(*t.x, t.window), text, count) : 0;
}

int GetClassNameW(HWND hwnd, LPWSTR text, int count) {
  if (text && count > 0) text[0] = 0;
  if (win32_core::IsOwnHandle(hwnd)) {
    const auto record = win32_core::WindowTable::Instance().Find(hwnd);
    return record ? CopyText(record->className, text, count) : 0;
  }
  const Target t = Resolve(hwnd);
  if (!t.window) return 0;
  const auto classes = WindowClasses(*t.x, t.window);
  return classes.empty() ? 0 : CopyText(classes.back(), text, count);
}

BOOL WindowHasClassW(HWND hwnd, LPCWSTR className) {
  if (!className || win32_core::IsOwnHandle(hwnd)) return FALSE;
  const Target t = Resolve(hwnd);
  return t.window && HasClass(*t.x, t.window, className) ? TRUE : FALSE;
}

LRESULT SendMessageTimeoutW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT, UINT, DWORD_PTR* result) {
  LRESULT answer = 0;
  if (win32_core::IsOwnHandle(hwnd)) {
    answer = SendMessageW(hwnd, msg, wParam, lParam);
  } else if (msg == WM_GETTEXT && Resolve(hwnd).window) {
    answer = GetWindowTextW(hwnd, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
  } else {
    return 0;
  }
  if (result) *result = static_cast<DWORD_PTR>(answer);
  return 1;
}

BOOL IsWindowVisible(HWND hwnd) {
  const Target t = Resolve(hwnd);
  return t.window && Viewable(*t.x, t.window);
}

BOOL IsIconic(HWND hwnd) {
  const Target t = Resolve(hwnd);
  if (!t.window) return FALSE;
  const auto state = Cardinals(*t.x, t.window, "WM_STATE");
  return !state.empty() && state[0] == kIconicState;
}

BOOL ShowWindow(HWND hwnd, int command) {
  const Target t = Resolve(hwnd);
  if (!t.window) return FALSE;
  const BOOL wasVisible = Viewable(*t.x, t.window);
  if (SendWindowCommand(hwnd, static_cast<std::uint32_t>(command))) return wasVisible;
  switch (command) {
    case SW_HIDE:
      xcb_unmap_window(t.x->conn, t.window);
      break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
      SendToRoot(*t.x, t.window, "WM_CHANGE_STATE", kIconicState);
      break;
    default:
      // Mapping an iconic window returns it to the normal state (ICCCM).
      xcb_map_window(t.x->conn, t.window);
      if (command == SW_RESTORE) SendToRoot(*t.x, t.window, "WM_CHANGE_STATE", kNormalState);
      break;
  }
  Sync(*t.x);
  return wasVisible;
}

HWND GetForegroundWindow() {
  const XConnection* x = GetXConnection();
  if (!x) return nullptr;
  if (HasWindowManager(*x)) {
    const auto active = Cardinals(*x, x->screen->root, "_NET_ACTIVE_WINDOW");
    return active.empty() || active[0] == 0 ? nullptr : AsHwnd(active[0]);
  }
  XReply<xcb_get_input_focus_reply_t> focus{xcb_get_input_focus_reply(x->conn, xcb_get_input_focus(x->conn), nullptr)};
  if (!focus.reply || focus.reply->focus == XCB_NONE || focus.reply->focus == XCB_INPUT_FOCUS_POINTER_ROOT ||
      focus.reply->focus == x->screen->root)
    return nullptr;
  return AsHwnd(focus.reply->focus);
}

BOOL SetForegroundWindow(HWND hwnd) {
  const Target t = Resolve(hwnd);
  if (!t.window) return FALSE;
  if (SendWindowCommand(hwnd, kActivateCommand)) return TRUE;
  if (!AskWindowManagerToActivate(t.window, XCB_CURRENT_TIME)) {
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(t.x->conn, t.window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    if (Viewable(*t.x, t.window))
      xcb_set_input_focus(t.x->conn, XCB_INPUT_FOCUS_PARENT, t.window, XCB_CURRENT_TIME);
    Sync(*t.x);
  }
  return TRUE;
}

bool AskWindowManagerToActivate(std::uint32_t window, std::uint32_t time) {
  const XConnection* x = GetXConnection();
  if (!x || !HasWindowManager(*x)) return false;
  SendToRoot(*x, window, "_NET_ACTIVE_WINDOW", kSourcePager, time);
  Sync(*x);
  return true;
}

void SwitchToThisWindow(HWND hwnd, BOOL) {
  if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
  SetForegroundWindow(hwnd);
}

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  const Target t = Resolve(hwnd);
  if (!t.window) return FALSE;
  std::uint16_t mask = 0;
  std::vector<std::uint32_t> values;
  if (!(flags & SWP_NOMOVE)) {
    mask |= XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y;
    values.push_back(static_cast<std::uint32_t>(x));
    values.push_back(static_cast<std::uint32_t>(y));
  }
  if (!(flags & SWP_NOSIZE) && width > 0 && height > 0) {
    mask |= XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT;
    values.push_back(static_cast<std::uint32_t>(width));
    values.push_back(static_cast<std::uint32_t>(height));
  }
  if (!(flags & SWP_NOZORDER)) {
    if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
      SendToRoot(*t.x, t.window, "_NET_WM_STATE", insertAfter == HWND_TOPMOST ? kStateAdd : kStateRemove,
                 InternAtom(*t.x, "_NET_WM_STATE_ABOVE"));
    } else if (insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM) {
      mask |= XCB_CONFIG_WINDOW_STACK_MODE;
      values.push_back(insertAfter == HWND_TOP ? XCB_STACK_MODE_ABOVE : XCB_STACK_MODE_BELOW);
    } else if (const Target sibling = Resolve(insertAfter); sibling.window) {
      if (HasWindowManager(*t.x)) {
        // A managed window lives in the manager's frame, so it has no sibling of its own to name,
        // and managers may ignore the sibling of a restack request (openbox lowers to the bottom
        // on "below"). Raising the window and then the sibling leaves it directly below the
        // sibling, which comes to the top.
        SendToRoot(*t.x, t.window, "_NET_RESTACK_WINDOW", kSourcePager, 0, XCB_STACK_MODE_ABOVE);
        SendToRoot(*t.x, sibling.window, "_NET_RESTACK_WINDOW", kSourcePager, 0, XCB_STACK_MODE_ABOVE);
      } else {
        mask |= XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
        values.push_back(sibling.window);
        values.push_back(XCB_STACK_MODE_BELOW);
      }
    }
  }
  if (mask) {
    // The value list follows the mask's bit order: x, y, width, height, sibling, stack mode.
    xcb_configure_window(t.x->conn, t.window, mask, values.data());
  }
  Sync(*t.x);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER);
}

HWND GetParent(HWND hwnd) {
  const Target t = Resolve(hwnd);
  if (!t.window) return nullptr;
  XReply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(t.x->conn, xcb_query_tree(t.x->conn, t.window), nullptr)};
  if (!tree.reply || tree.reply->parent == t.x->screen->root) return nullptr;
  return AsHwnd(tree.reply->parent);
}

HWND SetParent(HWND child, HWND parent) {
  const Target t = Resolve(child);
  if (!t.window) return nullptr;
  const xcb_window_t newParent = parent ? Resolve(parent).window : t.x->screen->root;
  if (!newParent) return nullptr;
  const HWND previous = GetParent(child);
  // The window keeps its place on the screen.
  XReply<xcb_translate_coordinates_reply_t> place{xcb_translate_coordinates_reply(
      t.x->conn, xcb_translate_coordinates(t.x->conn, t.window, newParent, 0, 0), nullptr)};
  const std::int16_t x = place.reply ? place.reply->dst_x : 0, y = place.reply ? place.reply->dst_y : 0;
  xcb_reparent_window(t.x->conn, t.window, newParent, x, y);
  Sync(*t.x);
  return previous ? previous : GetDesktopWindow();
}

DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId) {
  if (processId) *processId = 0;
  const Target t = Resolve(hwnd);
  if (!t.window) return 0;
  const auto pid = Cardinals(*t.x, t.window, "_NET_WM_PID");
  if (pid.empty()) return 0;
  if (processId) *processId = pid[0];
  return pid[0];
}
