#include "uikit/host/nearest_monitor.h"

#include "platform/win32/monitors/monitors.h"

BOOL NearestMonitorRect(const RECT& rect, RECT* monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(MONITORINFO);
  if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info)) return FALSE;
  *monitor = info.rcMonitor;
  return TRUE;
}
