#include "tests/platform/win32/hotkeys/hotkey_window.h"

#include <algorithm>

namespace {

constexpr wchar_t kClass[] = L"VelmarisHotkeyTestWindow";

}  // namespace

HotkeyWindow::HotkeyWindow() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpszClassName = kClass;
    wc.lpfnWndProc = &HotkeyWindow::Proc;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  hwnd_ = CreateWindowExW(0, kClass, L"hotkeys", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, this);
}

HotkeyWindow::~HotkeyWindow() { Destroy(); }

void HotkeyWindow::Destroy() {
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

int HotkeyWindow::CountOf(WPARAM id) const {
  return static_cast<int>(
      std::count_if(received_.begin(), received_.end(), [id](const HotkeyMessage& m) { return m.id == id; }));
}

LRESULT HotkeyWindow::Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  auto* self = reinterpret_cast<HotkeyWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (msg == WM_HOTKEY && self) {
    self->received_.push_back({wParam, lParam});
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}
