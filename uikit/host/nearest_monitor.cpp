#include "uikit/host/nearest_monitor.h"

#include "platform/win32/monitors/monitors.h"

namespace {

BOOL KeepPrimary(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info) || !(info.dwFlags & MONITORINFOF_PRIMARY)) return TRUE;
  *reinterpret_cast<RECT*>(data) = info.rcMonitor;
  return FALSE;
}

}  // namespace

RECT PrimaryMonitorRect() {
  RECT primary{0, 0, 0, 0};
  EnumDisplayMonitors(nullptr, nullptr, KeepPrimary, reinterpret_cast<LPARAM>(&primary));
  return primary;
}

BOOL NearestMonitorRect(const RECT& rect, RECT* monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return FALSE;
  *monitor = info.rcMonitor;
  return TRUE;
}
