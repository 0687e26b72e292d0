#include "tests/platform/win32/core/test_window.h"

#include <QElapsedTimer>

#include "tests/support/pump_events.h"

namespace {

constexpr wchar_t kClass[] = L"VelmarisTestWindow";

LRESULT TestWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(l);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(h, GWLP_USERDATA));
  return self ? TestWindow::Dispatch(self, h, m, w, l) : DefWindowProcW(h, m, w, l);
}

void RegisterOnce() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpszClassName = kClass;
    wc.lpfnWndProc = TestWindowProc;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

TestWindow::TestWindow() {
  RegisterOnce();
  hwnd_ = CreateWindowExW(0, kClass, L"test", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this);
}

TestWindow::~TestWindow() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

std::vector<ReceivedMessage> TestWindow::Received(UINT msg) const {
  std::lock_guard lock(mutex_);
  std::vector<ReceivedMessage> out;
  for (const auto& r : received_)
    if (r.msg == msg) out.push_back(r);
  return out;
}

void TestWindow::OnMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler) {
  std::lock_guard lock(mutex_);
  handlers_[msg] = std::move(handler);
}

LRESULT TestWindow::Dispatch(TestWindow* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::function<LRESULT(WPARAM, LPARAM)> handler;
  {
    std::lock_guard lock(self->mutex_);
    self->received_.push_back({msg, wParam, lParam});
    auto it = self->handlers_.find(msg);
    if (it != self->handlers_.end()) handler = it->second;
  }
  return handler ? handler(wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool PumpUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 10000) return false;
    PumpEvents();
  }
  return true;
}
