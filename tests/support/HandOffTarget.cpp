#include "tests/support/HandOffTarget.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "foundation/mainthread/CMainThreadTaskQueue.h"

namespace {

constexpr wchar_t kClass[] = L"VelmarisHandOffTarget";

LRESULT TargetProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (CMainThreadTaskQueue::GetInstance().HandleMessage(h, m, w, l)) return 0;
  return DefWindowProcW(h, m, w, l);
}

}  // namespace

HandOffTarget::HandOffTarget() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpszClassName = kClass;
    wc.lpfnWndProc = TargetProc;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  hwnd_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  CMainThreadTaskQueue::GetInstance().SetTargetWnd(hwnd_);
  CMainThreadTaskQueue::GetInstance().RunPending();
}

HandOffTarget::~HandOffTarget() {
  CMainThreadTaskQueue::GetInstance().SetTargetWnd(nullptr);
  DestroyWindow(hwnd_);
}

bool PumpUntil(const std::function<bool()>& done, int limitMs) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > limitMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

void PumpFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
