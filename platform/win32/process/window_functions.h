#pragma once
// Other programs' windows (and ours, through the kit's resolver in x_connection.h) with Win32's
// names, over X11 and the window manager's conventions (ICCCM, EWMH). Geometry is in root-window
// (screen) coordinates. Top-level windows are those the window manager lists (_NET_CLIENT_LIST)
// and the root window's children. A window's class is its WM_CLASS (either part matches), its
// text _NET_WM_NAME or WM_NAME. Activation, minimising and stacking are requests to the window
// manager; without one, activation sets the input focus and minimising has no effect.
// Host windows of another process of ours are shown and activated by their own kit
// (window_commands.h).
// Threading: any thread.
#include <cstdint>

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

inline constexpr UINT WM_COPYDATA = 0x004A;
inline constexpr WPARAM SC_RESTORE = 0xF120;
inline constexpr UINT SMTO_NORMAL = 0x0;
inline constexpr UINT SMTO_ABORTIFHUNG = 0x2;

struct COPYDATASTRUCT {
  ULONG_PTR dwData;
  DWORD cbData;
  void* lpData;
};

// The root window.
HWND GetDesktopWindow();
BOOL GetWindowRect(HWND hwnd, RECT* rect);
// The rectangle with the window manager's frame around it (_NET_FRAME_EXTENTS), as a user sees the
// window; the plain rectangle where there is no frame.
BOOL GetWindowFrameRect(HWND hwnd, RECT* rect);
// Null texts match any window. Our own windows are not searched here.
HWND FindWindowW(LPCWSTR className, LPCWSTR windowName);
// Copies at most count - 1 characters; the number copied. Our own windows answer WM_GETTEXT.
int GetWindowTextW(HWND hwnd, LPWSTR text, int count);
int GetClassNameW(HWND hwnd, LPWSTR text, int count);
// Whether either part of another program's window's WM_CLASS equals className, as FindWindowW
// matches it (GetClassNameW gives only the class part).
BOOL WindowHasClassW(HWND hwnd, LPCWSTR className);
// WM_GETTEXT: other programs' window texts come from the X server, which always answers; our
// own windows answer through SendMessageW. Other messages to other programs' windows fail (0).
LRESULT SendMessageTimeoutW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
                            DWORD_PTR* result);
// TRUE when the window was visible before.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsIconic(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND hwnd);
// SetForegroundWindow's request to the window manager, for an X window of ours too, past its kit:
// for a user's click at X server time `time` (XCB_CURRENT_TIME: now) that only the program saw,
// where the manager would have activated the window for a click on it. False without a manager.
bool AskWindowManagerToActivate(std::uint32_t window, std::uint32_t time);
void SwitchToThisWindow(HWND hwnd, BOOL altTab);
// insertAfter: HWND_TOP / HWND_BOTTOM restack, HWND_TOPMOST / HWND_NOTOPMOST set or clear the
// "above" state, a window places this one just below it (under a window manager that window is
// raised to the top as well).
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// The previous parent (the desktop window for a top-level window), or null on failure.
HWND SetParent(HWND child, HWND parent);
HWND GetParent(HWND hwnd);
// The process from _NET_WM_PID; the result is that process's main thread id (equal to the
// process id on Linux), 0 when the window names no process.
DWORD GetWindowThreadProcessId(HWND hwnd, DWORD* processId);
