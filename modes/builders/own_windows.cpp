#include "modes/builders/own_windows.h"

#include "platform/kit/host/SNativeWnd.h"
#include "platform/win32/process/window_functions.h"

RECT WindowRectOf(HWND hwnd) {
  if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(hwnd)) return own->GetWindowRect();
  RECT rect{0, 0, 0, 0};
  if (hwnd) ::GetWindowRect(hwnd, &rect);
  return rect;
}

bool WindowVisible(HWND hwnd) {
  if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(hwnd)) return own->IsWindowVisible();
  return hwnd && ::IsWindowVisible(hwnd);
}

void ShowOrHide(HWND hwnd, bool show) {
  if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(hwnd)) {
    own->ShowWindow(show ? SW_SHOW : SW_HIDE);
  } else if (hwnd) {
    ::ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
  }
}

void PlaceTopmost(HWND hwnd, int x, int y) {
  if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(hwnd)) {
    own->SetWindowPos(HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
  } else if (hwnd) {
    ::SetWindowPos(hwnd, HWND_TOPMOST, x, y, 0, 0, SWP_NOSIZE);
  }
}

void MakeTopmost(HWND hwnd) {
  if (SOUI::SNativeWnd* own = SOUI::SNativeWnd::FromHwnd(hwnd)) {
    own->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else if (hwnd) {
    ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  }
}
