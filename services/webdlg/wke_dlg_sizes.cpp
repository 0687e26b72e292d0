#include "services/webdlg/wke_dlg_sizes.h"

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
