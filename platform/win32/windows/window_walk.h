#pragma once
// Walking other programs' top-level windows in Z order, and reading what the window pickers ask
// of them, with Win32's names over X11 and EWMH. The top-level windows, topmost first, are the
// window manager's stacking list (_NET_CLIENT_LIST_STACKING) or, when no window manager runs, the
// root window's children. Our own windows are reached through the resolver of x_connection.h.
//
// GetForeignWindowLongW answers GWL_STYLE and GWL_EXSTYLE for any X window: WS_CHILD for a
// window that is not top-level, WS_EX_TOOLWINDOW for the window types of docks, toolbars, menus,
// utility windows and splash screens. DwmGetWindowAttribute answers DWMWA_CLOAKED: a window on
// another virtual desktop than the current one is cloaked.
//
// Threading: any thread.
#include <vector>

#include "platform/win32/core/com_types.h"

inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_CHILD = 5;

inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr LONG WS_CHILD = 0x40000000L;
inline constexpr LONG WS_EX_TOOLWINDOW = 0x00000080L;

inline constexpr DWORD DWMWA_CLOAKED = 14;

// GW_CHILD: the topmost child (of the desktop: the topmost top-level window); GW_HWNDNEXT: the
// window below this one among its siblings. Null when there is none.
HWND GetWindow(HWND hwnd, UINT command);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
// Calls `callback` for each top-level window, topmost first, until it returns FALSE. The windows
// are read at once, so that windows coming and going meanwhile cannot cut the walk short as a
// walk by GW_HWNDNEXT from a window that has gone is.
BOOL EnumWindows(WNDENUMPROC callback, LPARAM param);
// The top-level windows, topmost first, as EnumWindows meets them.
std::vector<HWND> TopLevelWindows();
// The children of `parent` (the desktop when null), topmost first, after `childAfter` (from the
// first when null), whose class and text match where given.
HWND FindWindowExW(HWND parent, HWND childAfter, LPCWSTR className, LPCWSTR windowName);
UINT RealGetWindowClassW(HWND hwnd, LPWSTR text, UINT count);
// {0, 0, width, height} of the window's inside.
BOOL GetClientRect(HWND hwnd, RECT* rect);
LONG GetForeignWindowLongW(HWND hwnd, int index);
HRESULT DwmGetWindowAttribute(HWND hwnd, DWORD attribute, void* value, DWORD size);
