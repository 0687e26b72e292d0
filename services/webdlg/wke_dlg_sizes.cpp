#include "services/webdlg/wke_dlg_sizes.h"

#include <algorithm>
#include <cmath>

const std::map<WkeDlgKind, SIZE> WkeDlgSizeTable = {
    {kWkeDlgKindAbout, SIZE{750, 470}},
    {kWkeDlgKindFeedback, SIZE{568, 622}},
};

SIZE WkeDlgRefreshSize(WkeDlgKind kind) {
  const auto it = WkeDlgSizeTable.find(kind);
  return it == WkeDlgSizeTable.end() ? kWkeDlgDefaultSize : it->second;
}

int ScaleWkeDlgLength(int length, int scale) {
  return static_cast<int>(std::floor(static_cast<double>(scale) * length / 100.0 + 0.5));
}

SIZE ScaleWkeDlgSize(SIZE size, int scale) {
  return SIZE{ScaleWkeDlgLength(size.cx, scale), ScaleWkeDlgLength(size.cy, scale)};
}

SIZE BoundWkeDlgFrame(SIZE frame, SIZE padding, const RECT& workArea) {
  const LONG width = std::max<LONG>(0, workArea.right - workArea.left - padding.cx);
  const LONG height = std::max<LONG>(0, workArea.bottom - workArea.top - padding.cy);
  return SIZE{std::min(frame.cx, width), std::min(frame.cy, height)};
}

RECT KeepWkeDlgInside(const RECT& window, const RECT& workArea) {
  const LONG width = window.right - window.left;
  const LONG height = window.bottom - window.top;
  const LONG left = std::max(workArea.left, std::min(window.left, workArea.right - width));
  const LONG top = std::max(workArea.top, std::min(window.top, workArea.bottom - height));
  return RECT{left, top, left + width, top + height};
}
