#include "foundation/log/thread_hook_tables.h"

// Made on first use, so that they exist before any static object of another file needs them.
std::map<HWND, ThreadHookHandler>& ThreadHookWindowHandlers() {
  static std::map<HWND, ThreadHookHandler> handlers;
  return handlers;
}

std::map<UINT, ThreadHookHandler>& ThreadHookMessageHandlers() {
  static std::map<UINT, ThreadHookHandler> handlers;
  return handlers;
}

std::vector<KeyboardHookHandler>& ThreadHookKeyboardHandlers() {
  static std::vector<KeyboardHookHandler> handlers;
  return handlers;
}
