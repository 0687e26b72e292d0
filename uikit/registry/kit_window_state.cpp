#include "uikit/registry/kit_window_state.h"

#include "platform/kit/host/SNativeWnd.h"

BOOL EnableKitWindow(HWND hwnd, BOOL enable) {
  SOUI::SNativeWnd* wnd = SOUI::SNativeWnd::FromHwnd(hwnd);
  return wnd ? wnd->EnableWindow(enable) : FALSE;
}

bool IsKitWindowShown(HWND hwnd) {
  SOUI::SNativeWnd* wnd = SOUI::SNativeWnd::FromHwnd(hwnd);
  return wnd && wnd->IsWindowVisible() && !wnd->IsIconic();
}
