#pragma once
// Global hotkeys: a key with modifiers, pressed in any program, posts WM_HOTKEY to the window that
// registered it (wParam the id, lParam the modifiers in the low word and the virtual key in the
// high word). The keys are grabbed on the X root window, so they need an X11 session.
//
// A combination is taken whether CapsLock or NumLock is on or not. Registration fails (FALSE,
// last error ERROR_HOTKEY_ALREADY_REGISTERED) when another program holds the combination or
// another id of this program registered it; nothing is grabbed then. A virtual key no key of the
// keyboard makes is registered, and taken once a new keyboard mapping makes it. A window's hotkeys
// end with the window.
//
// Threading: any thread; WM_HOTKEY arrives through the user-interface thread's message queue.
#include "platform/win32/core/types.h"

inline constexpr UINT MOD_ALT = 0x0001;
inline constexpr UINT MOD_CONTROL = 0x0002;
inline constexpr UINT MOD_SHIFT = 0x0004;
inline constexpr UINT MOD_WIN = 0x0008;

// `hwnd` must be one of our windows (else ERROR_INVALID_WINDOW_HANDLE). Modifiers other than the
// four above are ignored. Registering an id again with another combination keeps both.
BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
// Ends every combination registered under the window and id; FALSE (ERROR_HOTKEY_NOT_REGISTERED)
// when there is none.
BOOL UnregisterHotKey(HWND hwnd, int id);
