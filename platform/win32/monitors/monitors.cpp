#include "platform/win32/monitors/monitors.h"

#include <cwchar>

#include "platform/win32/monitors/display_monitors.h"

namespace {

constexpr wchar_t kDevicePrefix[] = L"\\\\.\\DISPLAY";

bool Intersect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *out = r;
  return true;
}

}  // namespace

BOOL EnumDisplayMonitors(HDC hdc, LPCRECT clip, MONITORENUMPROC proc, LPARAM data) {
  if (hdc || !proc) return FALSE;
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    RECT r = monitors[i].rect;
    if (clip && !Intersect(r, *clip, &r)) continue;
    if (!proc(MonitorHandleAt(static_cast<int>(i)), nullptr, &r, data)) break;
  }
  return TRUE;
}

BOOL GetMonitorInfoW(HMONITOR monitor, MONITORINFO* info) {
  if (!info || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW)))
    return FALSE;
  const UINT_PTR handle = reinterpret_cast<UINT_PTR>(monitor);
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  if (handle == 0 || handle > monitors.size()) return FALSE;
  const DisplayMonitor& m = monitors[handle - 1];
  info->rcMonitor = m.rect;
  info->rcWork = m.rect;
  info->dwFlags = m.primary ? MONITORINFOF_PRIMARY : 0;
  if (info->cbSize == sizeof(MONITORINFOEXW))
    FormatMonitorDeviceName(static_cast<int>(handle - 1), static_cast<MONITORINFOEXW*>(info)->szDevice);
  return TRUE;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

void FormatMonitorDeviceName(int index, wchar_t (&device)[CCHDEVICENAME]) {
  std::swprintf(device, CCHDEVICENAME, L"%ls%d", kDevicePrefix, index + 1);
}

HMONITOR MonitorHandleAt(int index) { return reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(index + 1)); }
