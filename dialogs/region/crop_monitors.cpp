#include "dialogs/region/crop_monitors.h"

#include <algorithm>

#include "modes/builders/crop_monitor_table.h"

namespace {

RECT g_bounds{0, 0, 0, 0};
std::map<int, RECT> g_inDialog;

RECT Find(const std::map<int, RECT>& monitors, int index) {
  const auto found = monitors.find(index);
  return found == monitors.end() ? RECT{0, 0, 0, 0} : found->second;
}

}  // namespace

void RefillCropMonitors(const std::map<int, RECT>& screen) {
  GetCropMonitorTable() = screen;
  for (const auto& [index, rc] : screen) {
    g_bounds.left = std::min(g_bounds.left, rc.left);
    g_bounds.top = std::min(g_bounds.top, rc.top);
    g_bounds.right = std::max(g_bounds.right, rc.right);
    g_bounds.bottom = std::max(g_bounds.bottom, rc.bottom);
  }
  g_inDialog.clear();
  for (const auto& [index, rc] : screen) {
    g_inDialog[index] = RECT{rc.left - g_bounds.left, rc.top - g_bounds.top, rc.right - g_bounds.left,
                             rc.bottom - g_bounds.top};
  }
}

const RECT& GetCropBounds() { return g_bounds; }

RECT CropBoundsInDialog() { return RECT{0, 0, g_bounds.right - g_bounds.left, g_bounds.bottom - g_bounds.top}; }

const std::map<int, RECT>& GetCropMonitorsInDialog() { return g_inDialog; }

RECT CropMonitorInDialog(int index) { return Find(g_inDialog, index); }

RECT CropMonitorOnScreen(int index) { return Find(GetCropMonitorTable(), index); }
