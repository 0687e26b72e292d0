#include "tests/support/TestMainWindow.h"

#include "app/controller/CBllMain.h"
#include "app/controller/app_messages.h"
#include "engine/output/IRecOutput.h"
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
  if (msg == WM_HOTKEY) {
    OnHotKey(static_cast<int>(wParam));
    result = 0;
    return TRUE;
  }
  if (msg == WM_REFRESH_MODE_VIEW) ++modeViewRefreshes;
  if (msg == WM_COMMAND) commands.push_back(wParam);
  return SDlgBaseWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

void TestMainWindow::OnHotKey(int id) {
  hotkeys.push_back(id);
  CBllMain* controller = CBllMain::PeekInstance();
  if (!controller) return;
  CBllRecord& record = controller->record;
  IRecOutput* output = record.curOutput;
  const bool starting = output && output->HasState(IRecOutput::kStateStarting);
  const bool recording = output && output->HasState(IRecOutput::kStateActive);
  const bool paused = output && output->HasState(IRecOutput::kStatePaused);
  if (id == kHotkeyStartStop) {
    controller->PressStartStop();
  } else if (id == kHotkeyPauseResume && !starting) {
    if (paused) {
      record.Pause(false);
    } else if (recording) {
      record.Pause(true);
    }
  }
}
