#include "foundation/log/CWndSubclass.h"

#include <utility>

namespace {

constexpr LRESULT kSwallow = 0;
constexpr LRESULT kPassOn = 1;

}  // namespace

CWndSubclass::~CWndSubclass() { Unhook(); }

int CWndSubclass::Hook(HWND hwnd, SubclassHandler before, SubclassHandler after) {
  if (!IsWindow(hwnd) || hwnd_) return -1;
  auto& previous = SubclassPreviousProcs();
  if (previous.find(hwnd) == previous.end()) {
    previous[hwnd] = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWndSubclass::SharedWndProc));
  }
  SubclassBeforeHandlers()[hwnd][this] = std::move(before);
  SubclassAfterHandlers()[hwnd][this] = std::move(after);
  hwnd_ = hwnd;
  return 0;
}

int CWndSubclass::Unhook() {
  auto& before = SubclassBeforeHandlers();
  auto entry = before.find(hwnd_);
  if (entry != before.end()) {
    entry->second.erase(this);
    SubclassAfterHandlers()[hwnd_].erase(this);
    if (entry->second.empty()) {
      auto& previous = SubclassPreviousProcs();
      SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous[hwnd_]));
      previous.erase(hwnd_);
      before.erase(entry);
      SubclassAfterHandlers().erase(hwnd_);
    }
  }
  hwnd_ = nullptr;
  return 0;
}

LRESULT CWndSubclass::SharedWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto entry = SubclassBeforeHandlers().find(hwnd);
  if (entry == SubclassBeforeHandlers().end()) return 0;
  // Copies: a handler may unhook (itself or others) while the message is on its way.
  const SubclassHandlers before = entry->second;
  const SubclassHandlers after = SubclassAfterHandlers()[hwnd];
  const WNDPROC previous = SubclassPreviousProcs()[hwnd];

  LRESULT code = kPassOn;
  for (const auto& [object, handler] : before) {
    if (!handler) continue;
    code = handler(hwnd, msg, wParam, lParam);
    if (code == kSwallow) break;
  }
  const LRESULT result = code == kPassOn ? CallWindowProcW(previous, hwnd, msg, wParam, lParam) : code;

  for (const auto& [object, handler] : after) {
    if (handler && handler(hwnd, msg, wParam, lParam) == 0) break;
  }
  return result;
}
