#pragma once
// Win32 names the kit and its users need beyond the platform layer's headers (which it includes
// for the names they already declare): more window messages, mouse-key flags, virtual keys,
// dialog ids and window styles, with their Windows values. They live in the kit's namespace so
// that they never collide with declarations the platform layer adds later.
#include "platform/win32/core/com_types.h"
#include "platform/win32/core/messages.h"
#include "platform/win32/keyboard/virtual_keys.h"
#include "platform/win32/process/show_commands.h"
#include "platform/win32/process/window_functions.h"

namespace SOUI {

using INT_PTR = LONG_PTR;

inline constexpr UINT WM_SETCURSOR = 0x0020;
inline constexpr UINT WM_DISPLAYCHANGE = 0x007E;
inline constexpr UINT WM_GETDLGCODE = 0x0087;
inline constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
inline constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
inline constexpr UINT WM_MOUSEHOVER = 0x02A1;
inline constexpr UINT WM_MOUSELEAVE = 0x02A3;
inline constexpr UINT WM_DPICHANGED = 0x02E0;
inline constexpr UINT WM_MOUSEFIRST = 0x0200;
inline constexpr UINT WM_MOUSELAST = 0x020D;

// The kit's own messages: a new scale (wParam, percent) and a new language, sent down a tree.
inline constexpr UINT UM_SETSCALE = 2024;
inline constexpr UINT UM_SETLANGUAGE = 2025;

inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// The platform layer's virtual keys, under the kit's names too.
using ::VK_BACK;
using ::VK_TAB;
using ::VK_RETURN;
using ::VK_SHIFT;
using ::VK_CONTROL;
using ::VK_MENU;
using ::VK_ESCAPE;
using ::VK_SPACE;
using ::VK_PRIOR;
using ::VK_NEXT;
using ::VK_END;
using ::VK_HOME;
using ::VK_LEFT;
using ::VK_UP;
using ::VK_RIGHT;
using ::VK_DOWN;
using ::VK_INSERT;
using ::VK_DELETE;
using ::VK_F1;

// What a control asks of the keyboard (answers to WM_GETDLGCODE).
inline constexpr UINT DLGC_WANTARROWS = 0x0001;
inline constexpr UINT DLGC_WANTTAB = 0x0002;
inline constexpr UINT DLGC_WANTALLKEYS = 0x0004;
inline constexpr UINT DLGC_WANTCHARS = 0x0080;
inline constexpr UINT SC_WANTSYSKEY = 0x80000000;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDCLOSE = 8;

inline constexpr DWORD WS_POPUP = 0x80000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_EX_TOPMOST = 0x00000008;
inline constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr DWORD WS_EX_APPWINDOW = 0x00040000;
inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
// With WS_EX_LAYERED: the mouse passes through the window to whatever lies below.
inline constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
inline constexpr DWORD WS_EX_NOACTIVATE = 0x08000000;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

// Show commands and window positions beyond those the process layer declares.
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;
inline constexpr UINT SWP_NOOWNERZORDER = 0x0200;
inline constexpr UINT SWP_NOSENDCHANGING = 0x0400;

constexpr short GET_X_LPARAM(LPARAM lp) { return static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lp))); }
constexpr short GET_Y_LPARAM(LPARAM lp) { return static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lp))); }
constexpr LPARAM MAKELPARAM(int lo, int hi) {
  return static_cast<LPARAM>(MAKELONG(static_cast<WORD>(lo), static_cast<WORD>(hi)));
}

}  // namespace SOUI
