#include "tests/support/TestMainWindow.h"

#include "app/controller/CBllMain.h"
#include "engine/output/IRecOutput.h"
#include "uikit/registry/CMgrDlgRecall.h"

namespace {

constexpr wchar_t kClass[] = L"VelmarisTestMainWindow";

}  // namespace

TestMainWindow::TestMainWindow() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpszClassName = kClass;
    wc.lpfnWndProc = &TestMainWindow::Proc;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  hwnd_ = CreateWindowExW(0, kClass, L"main", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this);
}

TestMainWindow::~TestMainWindow() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

LRESULT TestMainWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<TestMainWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_HOTKEY && self) {
    self->OnHotKey(static_cast<int>(wParam));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void TestMainWindow::OnHotKey(int id) {
  hotkeys_.push_back(id);
  CBllMain* controller = CBllMain::GetInstance();
  CBllRecord& record = controller->record;
  IRecOutput* output = record.curOutput;
  const bool starting = output && output->HasState(IRecOutput::kStateStarting);
  const bool recording = output && output->HasState(IRecOutput::kStateActive);
  const bool paused = output && output->HasState(IRecOutput::kStatePaused);
  if (id == kHotkeyStartStop) {
    if (starting) return;
    if (recording) {
      record.StartStop(false, false);
      return;
    }
    CMgrDlgRecall::Instance()->CloseAllDlgs();
    controller->StartOrPause();
  } else if (id == kHotkeyPauseResume && !starting) {
    if (paused)
      record.Pause(false);
    else if (recording)
      record.Pause(true);
  }
}
