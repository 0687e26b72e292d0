#include "platform/win32/monitors/monitors.h"

#include <algorithm>
#include <climits>
#include <cwchar>

#include "platform/win32/monitors/display_monitors.h"
#include "platform/win32/monitors/work_area.h"
#include "platform/win32/process/window_functions.h"

namespace {

constexpr wchar_t kDevicePrefix[] = L"\\\\.\\DISPLAY";

bool Intersect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
         a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  *out = r;
  return true;
}

long long Gap(LONG lo1, LONG hi1, LONG lo2, LONG hi2) {
  if (hi1 < lo2) return lo2 - hi1;
  if (hi2 < lo1) return lo1 - hi2;
  return 0;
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
  // The struts are read first: they fill in the root's size, and the order in which a call's
  // arguments are worked out is the compiler's.
  SIZE root{0, 0};
  const std::vector<ScreenStrut> struts = ReadScreenStruts(&root);
  info->rcWork = WorkAreaOf(m.rect, root, struts);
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

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags) {
  if (!rect) return nullptr;
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  int best = -1;
  long long bestOverlap = 0;
  int nearest = -1;
  long long nearestDistance = LLONG_MAX;
  int primary = monitors.empty() ? -1 : 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const RECT& m = monitors[i].rect;
    if (monitors[i].primary) primary = static_cast<int>(i);
    const long long w = std::max<LONG>(0, std::min(m.right, rect->right) - std::max(m.left, rect->left));
    const long long h = std::max<LONG>(0, std::min(m.bottom, rect->bottom) - std::max(m.top, rect->top));
    if (w * h > bestOverlap) {
      bestOverlap = w * h;
      best = static_cast<int>(i);
    }
    const long long dx = Gap(rect->left, rect->right, m.left, m.right);
    const long long dy = Gap(rect->top, rect->bottom, m.top, m.bottom);
    if (dx * dx + dy * dy < nearestDistance) {
      nearestDistance = dx * dx + dy * dy;
      nearest = static_cast<int>(i);
    }
  }
  if (best < 0 && flags == MONITOR_DEFAULTTONEAREST) best = nearest;
  if (best < 0 && flags == MONITOR_DEFAULTTOPRIMARY) best = primary;
  return best < 0 ? nullptr : MonitorHandleAt(best);
}

HMONITOR MonitorFromWindow(HWND hwnd, DWORD flags) {
  RECT rect{0, 0, 0, 0};
  ::GetWindowRect(hwnd, &rect);
  return MonitorFromRect(&rect, flags);
}
