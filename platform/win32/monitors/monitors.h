#pragma once
// Display monitors with Win32's names and meanings, over the X11 monitors of display_monitors.h.
// A monitor handle names the monitor by its position in that list (1-based, so no handle is
// null); the n-th monitor's device is "\\.\DISPLAY<n>", as the graphics adapter outputs name it.
//
// Threading: any thread.
#include "platform/win32/core/types.h"

struct HMONITOR__;
using HMONITOR = HMONITOR__*;
struct HDC__;
using HDC = HDC__*;
using LPCRECT = const RECT*;
using LPRECT = RECT*;

inline constexpr DWORD MONITORINFOF_PRIMARY = 0x00000001;
inline constexpr int CCHDEVICENAME = 32;

struct MONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
};

struct MONITORINFOEXW : MONITORINFO {
  wchar_t szDevice[CCHDEVICENAME];
};

using MONITORENUMPROC = BOOL (*)(HMONITOR, HDC, LPRECT, LPARAM);

// Calls `proc` for every monitor, in the display server's order, until it returns FALSE.
// Only the whole virtual desktop is enumerated: `hdc` must be null; a clip rectangle limits the
// enumeration to the monitors it intersects and is what the callback receives as its rectangle.
BOOL EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data);

// Fills a MONITORINFO (cbSize 40) or a MONITORINFOEXW; FALSE for an unknown handle or size.
// The work area is the monitor less the panels' reserve (work_area.h).
BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info);

inline constexpr DWORD MONITOR_DEFAULTTONULL = 0;
inline constexpr DWORD MONITOR_DEFAULTTOPRIMARY = 1;
inline constexpr DWORD MONITOR_DEFAULTTONEAREST = 2;

// The monitor the rectangle overlaps most; when it overlaps none, by `flags`: null, the primary
// monitor, or the nearest one (the smallest gap).
HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags);
// As MonitorFromRect for the window's rectangle (ours or another program's); an unknown window
// is treated as an empty rectangle at the origin.
HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags);

BOOL EqualRect(const RECT* a, const RECT* b);

// The handle of the monitor at 0-based position `index` of the enumeration.
HMONITOR MonitorHandleAt(int index);

// The device name of the monitor at 0-based position `index`: "\\.\DISPLAY<index + 1>".
void FormatMonitorDeviceName(int index, wchar_t (&device)[CCHDEVICENAME]);
