#include "dialogs/region/crop_work_area.h"

#include "platform/win32/monitors/monitors.h"

namespace {

struct WorkAreaSearch {
  RECT rect;
  bool found = false;
  RECT workArea{0, 0, 0, 0};
};

bool Holds(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

BOOL CollectWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* search = reinterpret_cast<WorkAreaSearch*>(data);
  MONITORINFOEXW info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info) && Holds(info.rcMonitor, search->rect)) {
    search->found = true;
    search->workArea = info.rcWork;
  }
  return TRUE;
}

}  // namespace

bool FindWorkAreaHolding(const RECT& rect, RECT* workArea) {
  WorkAreaSearch search;
  search.rect = rect;
  EnumDisplayMonitors(nullptr, nullptr, &CollectWorkArea, reinterpret_cast<LPARAM>(&search));
  if (search.found && workArea) *workArea = search.workArea;
  return search.found;
}
