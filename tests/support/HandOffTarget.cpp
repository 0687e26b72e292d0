#include "tests/support/HandOffTarget.h"

#include <QElapsedTimer>

#include <algorithm>

#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "tests/support/pump_events.h"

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
    PumpEvents();
  }
  return true;
}

void PumpFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  for (qint64 left = ms; left > 0; left = ms - timer.elapsed()) PumpEvents(static_cast<int>(std::min<qint64>(left, 5)));
}
