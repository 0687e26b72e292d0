#include "dialogs/region/crop_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/win32/core/wide_numbers.h"

int CropToolBarGap(int dpiPercent) { return static_cast<int>(std::floor(dpiPercent * 15 / 100.0 + 0.5)); }

POINT PlaceCropToolBar(const RECT& selection, SIZE bar, const RECT& monitor, int dpiPercent) {
  const int gap = CropToolBarGap(dpiPercent);
  int x = selection.right - bar.cx;
  if (x < monitor.left) {
    x = selection.right;
    if (x + bar.cx > monitor.right) x = selection.left;
  }
  int y = selection.bottom + gap;
  if (y + bar.cy > monitor.bottom) y = selection.bottom - bar.cy - gap;
  return POINT{x, y};
}

int CropToolBarMonitor(const RECT& selection, const std::map<int, RECT>& monitors, int current) {
  const LONG x = selection.left + (selection.right - selection.left) / 2;
  const LONG y = selection.top + (selection.bottom - selection.top) / 2;
  for (const auto& [index, m] : monitors)
    if (x >= m.left && x < m.right && y >= m.top && y < m.bottom) return index;
  return current;
}

int ReadCropSizeText(const std::wstring& text) {
  std::wstring digits = text;
  digits.erase(std::remove_if(digits.begin(), digits.end(), [](wchar_t c) { return c == L'-' || c == L'.'; }),
               digits.end());
  return digits.empty() ? 0 : _wtoi(digits);
}

RECT ResizeCropSelection(const RECT& selection, bool widthBox, int value, const RECT& screen) {
  // The sum of an edge and a long number would overflow an int: add in 64 bits and hold the edge on
  // the screen; the selection control then applies its own bounds.
  RECT out = selection;
  if (widthBox) {
    const std::int64_t right = static_cast<std::int64_t>(selection.left) + value;
    out.right = static_cast<LONG>(std::clamp<std::int64_t>(right, screen.left, screen.right));
  } else {
    const std::int64_t bottom = static_cast<std::int64_t>(selection.top) + value;
    out.bottom = static_cast<LONG>(std::clamp<std::int64_t>(bottom, screen.top, screen.bottom));
  }
  return out;
}
