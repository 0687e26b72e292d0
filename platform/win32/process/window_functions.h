#pragma once
// Other programs' windows (and ours through the kit's resolver, see x_connection.h) with Win32's
// names, over X11 and the window manager's EWMH conventions. Geometry is in root-window (screen)
// coordinates. Top-level windows are the ones the window manager lists (_NET_CLIENT_LIST), else
// the root window's children. Without a window manager activation requests have no effect.
// Threading: any thread.
#include "platform/win32/core/types.h"
#include "platform/win32/process/show_commands.h"

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_ASYNCWINDOWPOS = 0x4000;
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(1);
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(-1);
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(-2);

// The root window.
HWND GetDesktopWindow();
BOOL GetWindowRect(HWND hwnd, RECT* rect);
