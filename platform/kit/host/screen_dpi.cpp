#include "platform/kit/host/screen_dpi.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <climits>
#include <cstdlib>

#include "platform/kit/core/kit_types.h"
#include "platform/kit/host/SNativeWnd.h"
#include "platform/win32/process/window_functions.h"

namespace SOUI {
namespace {

// Qt would otherwise scale every widget by the screen's DPI as well, and give screen geometry in
// its scaled units instead of the X server's pixels. Qt reads the switch when the application
// object is made, so it is set during static initialisation, before main.
[[maybe_unused]] const bool kQtScalingOff = ::setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1) == 0;

// Distance between the intervals [lo1, hi1) and [lo2, hi2); 0 when they meet.
long long Gap(LONG lo1, LONG hi1, LONG lo2, LONG hi2) {
  if (hi1 < lo2) return lo2 - hi1;
  if (hi2 < lo1) return lo1 - hi2;
  return 0;
}

QScreen* NearestScreen(const CRect& rect) {
  QScreen* best = nullptr;
  long long bestOverlap = 0, bestDistance = LLONG_MAX;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect g = screen->geometry();
    const CRect bounds(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    const CRect common = bounds.IntersectWith(rect);
    const long long overlap = static_cast<long long>(common.Width()) * common.Height();
    if (overlap > bestOverlap) {
      best = screen;
      bestOverlap = overlap;
    } else if (bestOverlap == 0) {
      const long long dx = Gap(rect.left, rect.right, bounds.left, bounds.right);
      const long long dy = Gap(rect.top, rect.bottom, bounds.top, bounds.bottom);
      if (dx * dx + dy * dy < bestDistance) {
        best = screen;
        bestDistance = dx * dx + dy * dy;
      }
    }
  }
  return best;
}

}  // namespace

UINT GetLogicalDpiForWindow(HWND hwnd) {
  CRect rc;
  if (SNativeWnd* own = SNativeWnd::FromHwnd(hwnd)) rc = own->GetWindowRect();
  else if (!::GetWindowRect(hwnd, &rc)) return 0;
  QScreen* screen = NearestScreen(rc);
  return screen ? static_cast<UINT>(qRound(screen->logicalDotsPerInch())) : 0;
}

}  // namespace SOUI
