#include "tests/support/MessageProbe.h"

#include <algorithm>

namespace {

constexpr wchar_t kClass[] = L"VelmarisMessageProbe";

LRESULT ProbeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(l);
    SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  if (auto* probe = reinterpret_cast<MessageProbe*>(GetWindowLongPtrW(h, GWLP_USERDATA))) {
    probe->Note({m, w, l});
    if (m == WM_CLOSE) return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

}  // namespace

MessageProbe::MessageProbe() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpszClassName = kClass;
    wc.lpfnWndProc = ProbeProc;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  hwnd_ = CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this);
}

MessageProbe::~MessageProbe() {
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  DestroyWindow(hwnd_);
}

void MessageProbe::Note(const Received& r) {
  std::lock_guard lock(mutex_);
  received_.push_back(r);
}

int MessageProbe::Count(UINT msg, WPARAM wParam, LPARAM lParam) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(received_.begin(), received_.end(), [&](const Received& r) {
    return r.msg == msg && r.wParam == wParam && r.lParam == lParam;
  }));
}

int MessageProbe::CountAny(UINT msg) const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(
      std::count_if(received_.begin(), received_.end(), [&](const Received& r) { return r.msg == msg; }));
}
