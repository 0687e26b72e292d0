#pragma once
// The notification area of the desktop ("tray"), with Win32's names: Shell_NotifyIconW adds,
// changes and removes an icon named by its owner window and id. A press on the icon is posted to
// the owner as its callback message (wParam the id, lParam WM_LBUTTONDOWN, WM_RBUTTONDOWN,
// WM_MBUTTONDOWN or WM_LBUTTONDBLCLK).
//
// On X11 the icon is a status-notifier item when the user's session bus has a watcher, else an
// icon docked in the XEmbed tray (the owner of "_NET_SYSTEM_TRAY_S<n>"). Whenever a tray appears
// (a new owner of that selection, or a watcher on the bus), the registered message
// "TaskbarCreated" is posted to every message-only window, as the shell announces its restart.
// An icon added while no tray runs waits and shows once one appears; Shell_NotifyIconW then
// answers FALSE, as it does on Windows while the shell is away.
//
// Threading: user-interface thread only.
#include "platform/win32/core/types.h"

struct NotifyIconPicture;
using HICON = NotifyIconPicture*;

inline constexpr DWORD NIM_ADD = 0;
inline constexpr DWORD NIM_MODIFY = 1;
inline constexpr DWORD NIM_DELETE = 2;

inline constexpr UINT NIF_MESSAGE = 0x1;
inline constexpr UINT NIF_ICON = 0x2;
inline constexpr UINT NIF_TIP = 0x4;

// The size that callers store in cbSize: the record's size in the 32-bit Windows layout.
inline constexpr DWORD NOTIFYICONDATAW_SIZE = 956;

struct NOTIFYICONDATAW {
  DWORD cbSize = 0;
  HWND hWnd = nullptr;
  UINT uID = 0;
  UINT uFlags = 0;
  UINT uCallbackMessage = 0;
  HICON hIcon = nullptr;
  // At most 127 characters and the terminating zero.
  wchar_t szTip[128] = {};
};

// TRUE when done; NIM_ADD and NIM_MODIFY answer FALSE while no tray shows the icon (it is kept
// and goes to every tray that appears). NIM_ADD of an icon already there changes it as NIM_MODIFY
// would and shows it.
BOOL Shell_NotifyIconW(DWORD message, NOTIFYICONDATAW* data);

// An icon from 32-bit pixels (0xAARRGGBB, rows top to bottom); null for an empty size.
HICON CreateIconFromArgb(int width, int height, const DWORD* pixels);
BOOL DestroyIcon(HICON icon);

// Whether a tray runs now (a watcher on the session bus or an XEmbed tray on the screen).
bool IsNotificationAreaPresent();
