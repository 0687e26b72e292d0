#include "tests/support/TestMainWindow.h"

#include "app/controller/CBllMain.h"
#include "app/controller/app_messages.h"
#include "modes/camera/camera_main_wnd.h"

TestMainWindow::TestMainWindow() : SDlgBaseWnd(L"LAYOUT:test_main_window") {}

BOOL TestMainWindow::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                          DWORD msgMapId) {
  if (msg == WM_EXIT_APP) {
    ++exitRequests;
    if (CBllMain* controller = CBllMain::PeekInstance()) controller->Exit();
    result = 0;
    return TRUE;
  }
  if (msg == WM_REFRESH_MODE_VIEW) ++modeViewRefreshes;
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}
