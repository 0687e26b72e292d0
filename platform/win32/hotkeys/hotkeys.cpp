#include "platform/win32/hotkeys/hotkeys.h"

#include <mutex>

#include "platform/win32/core/window_destroy_listeners.h"
#include "platform/win32/core/window_table.h"
#include "platform/win32/core/windows.h"
#include "platform/win32/hotkeys/HotkeyGrabber.h"
#include "platform/win32/shell/last_error.h"

namespace {

void ForgetWindow(HWND hwnd) {
  if (HotkeyGrabber* grabber = HotkeyGrabber::Instance()) grabber->RemoveWindow(hwnd);
}

HotkeyGrabber* Grabber() {
  static std::once_flag listening;
  std::call_once(listening, [] { win32_core::AddWindowDestroyListener(&ForgetWindow); });
  return HotkeyGrabber::Instance();
}

}  // namespace

BOOL RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk) {
  if (!win32_core::IsOwnHandle(hwnd) || !IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  HotkeyGrabber* grabber = Grabber();
  if (!grabber) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const DWORD result = grabber->Add(hwnd, id, modifiers, vk);
  if (result == ERROR_SUCCESS) return TRUE;
  SetLastError(result);
  return FALSE;
}

BOOL UnregisterHotKey(HWND hwnd, int id) {
  HotkeyGrabber* grabber = Grabber();
  if (grabber && grabber->Remove(hwnd, id)) return TRUE;
  SetLastError(ERROR_HOTKEY_NOT_REGISTERED);
  return FALSE;
}
