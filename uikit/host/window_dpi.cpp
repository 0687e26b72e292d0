#include "uikit/host/window_dpi.h"

#include "platform/kit/host/screen_dpi.h"
#include "uikit/host/dpi_scale.h"

int GetDpiPercentForWindow(HWND hwnd) {
  UINT dpi = SOUI::GetLogicalDpiForWindow(hwnd);
  return dpi ? DpiToPercent(static_cast<int>(dpi)) : 100;
}
