#include "platform/win32/windows/window_walk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win32/process/window_functions.h"
#include "platform/win32/process/x_connection.h"

namespace {

constexpr std::uint32_t kAllDesktops = 0xFFFFFFFF;
// Window types whose windows are tools of another window rather than windows of their own.
constexpr const char* kToolWindowTypes[] = {
    "_NET_WM_WINDOW_TYPE_DOCK",         "_NET_WM_WINDOW_TYPE_TOOLBAR",      "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_UTILITY",      "_NET_WM_WINDOW_TYPE_SPLASH",       "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",   "_NET_WM_WINDOW_TYPE_TOOLTIP",      "_NET_WM_WINDOW_TYPE_NOTIFICATION"};

HWND AsHwnd(xcb_window_t window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

xcb_window_t WindowOf(HWND hwnd) {
  const auto window = hwnd ? XWindowOf(hwnd) : std::nullopt;
  return window ? *window : 0;
}

bool Exists(const XConnection& x, xcb_window_t window) {
  XReply<xcb_get_window_attributes_reply_t> a{
      xcb_get_window_attributes_reply(x.conn, xcb_get_window_attributes(x.conn, window), nullptr)};
  return a.reply != nullptr;
}

// Children of `window`, topmost first.
std::vector<xcb_window_t> Children(const XConnection& x, xcb_window_t window) {
  XReply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(x.conn, xcb_query_tree(x.conn, window), nullptr)};
  if (!tree.reply) return {};
  const xcb_window_t* c = xcb_query_tree_children(tree.reply);
  std::vector<xcb_window_t> children(c, c + xcb_query_tree_children_length(tree.reply));
  std::reverse(children.begin(), children.end());
  return children;
}

// The top-level windows, topmost first.
std::vector<xcb_window_t> TopLevel(const XConnection& x) {
  const auto check = PropertyLongs(x, x.screen->root, "_NET_SUPPORTING_WM_CHECK");
  if (!check.empty() && Exists(x, check[0])) {
    auto stacking = PropertyLongs(x, x.screen->root, "_NET_CLIENT_LIST_STACKING");
    std::reverse(stacking.begin(), stacking.end());
    return stacking;
  }
  return Children(x, x.screen->root);
}

std::vector<xcb_window_t> Siblings(const XConnection& x, xcb_window_t parent) {
  return parent == x.screen->root ? TopLevel(x) : Children(x, parent);
}

xcb_window_t ParentOf(const XConnection& x, xcb_window_t window) {
  XReply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(x.conn, xcb_query_tree(x.conn, window), nullptr)};
  return tree.reply ? tree.reply->parent : 0;
}

bool IsTopLevel(const XConnection& x, xcb_window_t window) {
  const auto top = TopLevel(x);
  return std::find(top.begin(), top.end(), window) != top.end();
}

bool TextEquals(HWND hwnd, LPCWSTR wanted, int (*read)(HWND, LPWSTR, int)) {
  if (!wanted) return true;
  std::wstring text(std::wcslen(wanted) + 2, L'\0');
  const int n = read(hwnd, text.data(), static_cast<int>(text.size()));
  return text.compare(0, n, wanted) == 0 && static_cast<size_t>(n) == std::wcslen(wanted);
}

}  // namespace

HWND GetWindow(HWND hwnd, UINT command) {
  const XConnection* x = GetXConnection();
  const xcb_window_t window = WindowOf(hwnd);
  if (!x || !window) return nullptr;
  if (command == GW_CHILD) {
    const auto children = Siblings(*x, window);
    return children.empty() ? nullptr : AsHwnd(children.front());
  }
  if (command != GW_HWNDNEXT) return nullptr;
  const xcb_window_t parent = IsTopLevel(*x, window) ? x->screen->root : ParentOf(*x, window);
  if (!parent) return nullptr;
  const auto siblings = Siblings(*x, parent);
  auto it = std::find(siblings.begin(), siblings.end(), window);
  if (it == siblings.end() || ++it == siblings.end()) return nullptr;
  return AsHwnd(*it);
}

std::vector<HWND> TopLevelWindows() {
  const XConnection* x = GetXConnection();
  if (!x) return {};
  std::vector<HWND> windows;
  for (xcb_window_t window : TopLevel(*x)) windows.push_back(AsHwnd(window));
  return windows;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param) {
  if (!callback || !GetXConnection()) return FALSE;
  for (HWND window : TopLevelWindows())
    if (!callback(window, param)) break;
  return TRUE;
}

HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName) {
  const XConnection* x = GetXConnection();
  if (!x) return nullptr;
  const xcb_window_t p = parent ? WindowOf(parent) : x->screen->root;
  if (!p) return nullptr;
  const auto children = Siblings(*x, p);
  auto it = children.begin();
  if (childAfter) {
    it = std::find(children.begin(), children.end(), WindowOf(childAfter));
    if (it != children.end()) ++it;
  }
  for (; it != children.end(); ++it) {
    const HWND h = AsHwnd(*it);
    if (TextEquals(h, className, GetClassNameW) && TextEquals(h, windowName, GetWindowTextW)) return h;
  }
  return nullptr;
}

UINT RealGetWindowClassW(HWND hwnd, LPWSTR text, UINT count) {
  return static_cast<UINT>(GetClassNameW(hwnd, text, static_cast<int>(count)));
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  const XConnection* x = GetXConnection();
  const xcb_window_t window = WindowOf(hwnd);
  if (!x || !window || !rect) return FALSE;
  XReply<xcb_get_geometry_reply_t> g{xcb_get_geometry_reply(x->conn, xcb_get_geometry(x->conn, window), nullptr)};
  if (!g.reply) return FALSE;
  *rect = RECT{0, 0, g.reply->width, g.reply->height};
  return TRUE;
}

LONG GetForeignWindowLongW(HWND hwnd, int index) {
  const XConnection* x = GetXConnection();
  const xcb_window_t window = WindowOf(hwnd);
  if (!x || !window) return 0;
  if (index == GWL_STYLE) return IsTopLevel(*x, window) || window == x->screen->root ? 0 : WS_CHILD;
  if (index != GWL_EXSTYLE) return 0;
  for (std::uint32_t type : PropertyLongs(*x, window, "_NET_WM_WINDOW_TYPE"))
    for (const char* tool : kToolWindowTypes)
      if (type == InternAtom(*x, tool)) return WS_EX_TOOLWINDOW;
  return 0;
}

HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size) {
  const XConnection* x = GetXConnection();
  const xcb_window_t window = WindowOf(hwnd);
  if (!x || !window || attribute != DWMWA_CLOAKED || !value || size != sizeof(DWORD)) return E_INVALIDARG;
  const auto desktop = PropertyLongs(*x, window, "_NET_WM_DESKTOP");
  const auto current = PropertyLongs(*x, x->screen->root, "_NET_CURRENT_DESKTOP");
  const bool cloaked = !desktop.empty() && !current.empty() && desktop[0] != kAllDesktops && desktop[0] != current[0];
  *static_cast<DWORD*>(value) = cloaked ? 1 : 0;
  return S_OK;
}
