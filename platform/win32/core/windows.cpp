#include "platform/win32/core/windows.h"

#include <string>

#include "platform/win32/core/hook_chain.h"
#include "platform/win32/core/ui_dispatcher.h"
#include "platform/win32/core/window_destroy_listeners.h"
#include "platform/win32/core/window_table.h"

using win32_core::UiDispatcher;
using win32_core::WindowTable;

namespace {

std::wstring TextOf(LPCWSTR text) { return text ? std::wstring(text) : std::wstring(); }

}  // namespace

namespace win32_core {

LRESULT DeliverMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool sent, bool sentByThisThread) {
  auto record = WindowTable::Instance().Find(hwnd);
  if (!record) return 0;
  if (sent) RunCallWndProcHooks(CWPSTRUCT{lParam, wParam, msg, hwnd}, sentByThisThread);
  WNDPROC proc = record->proc.load();
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

}  // namespace win32_core

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
  if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) return 0;
  return WindowTable::Instance().RegisterClass(wc->lpszClassName, wc->lpfnWndProc);
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
  return className && WindowTable::Instance().UnregisterClass(className) ? TRUE : FALSE;
}

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, void* menu, HINSTANCE instance, void* param) {
  if (!className || !UiDispatcher::OnUiThread() || !UiDispatcher::Instance()) return nullptr;
  WNDPROC proc = WindowTable::Instance().ClassProc(className);
  if (!proc) return nullptr;
  auto record = WindowTable::Instance().Add(className, TextOf(windowName), proc);
  record->messageOnly = parent == HWND_MESSAGE;
  HWND hwnd = record->hwnd;
  CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
                   windowName, className, exStyle};
  const auto lp = reinterpret_cast<LPARAM>(&cs);
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, lp) || SendMessageW(hwnd, WM_CREATE, 0, lp) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  auto record = WindowTable::Instance().Find(hwnd);
  if (!record || !UiDispatcher::OnUiThread()) return FALSE;
  if (record->destroying.exchange(true)) return TRUE;
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  win32_core::NotifyWindowDestroyed(hwnd);
  WindowTable::Instance().Remove(hwnd);
  if (auto* dispatcher = UiDispatcher::Instance()) {
    dispatcher->StopWindowTimers(hwnd);
    // A thread that destroys a window and then joins a worker blocked on it must not hang.
    dispatcher->ReleaseSenders(hwnd);
  }
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  if (win32_core::IsOwnHandle(hwnd)) return WindowTable::Instance().Find(hwnd) ? TRUE : FALSE;
  return win32_core::IsForeignWindow(hwnd) ? TRUE : FALSE;
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!WindowTable::Instance().Find(hwnd)) return FALSE;
  return UiDispatcher::Post(hwnd, msg, wParam, lParam) ? TRUE : FALSE;
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!WindowTable::Instance().Find(hwnd)) return 0;
  if (UiDispatcher::OnUiThread()) return win32_core::DeliverMessage(hwnd, msg, wParam, lParam, true, true);
  return UiDispatcher::SendFromWorker(hwnd, msg, wParam, lParam);
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM, LPARAM) {
  switch (msg) {
    case WM_NCCREATE:
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  auto record = WindowTable::Instance().Find(hwnd);
  if (!record) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(record->proc.load());
    case GWLP_USERDATA:
      return record->userData.load();
    default:
      return 0;
  }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  auto record = WindowTable::Instance().Find(hwnd);
  if (!record) return 0;
  switch (index) {
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(record->proc.exchange(reinterpret_cast<WNDPROC>(value)));
    case GWLP_USERDATA:
      return record->userData.exchange(value);
    default:
      return 0;
  }
}

// The 32-bit forms cannot hold a pointer here; they serve only values that fit.
LONG GetWindowLongW(HWND hwnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hwnd, index)); }
LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (!UiDispatcher::OnUiThread()) return 0;
  if (hwnd && !WindowTable::Instance().Find(hwnd)) return 0;
  auto* dispatcher = UiDispatcher::Instance();
  return dispatcher ? dispatcher->StartTimer(hwnd, id, elapse, proc) : 0;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  if (!UiDispatcher::OnUiThread()) return FALSE;
  auto* dispatcher = UiDispatcher::Instance();
  return dispatcher && dispatcher->StopTimer(hwnd, id) ? TRUE : FALSE;
}

void PostQuitMessage(int exitCode) {
  UiDispatcher::PostQuit(exitCode);
}
