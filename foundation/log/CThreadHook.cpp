#include "foundation/log/CThreadHook.h"

#include <utility>

#include "platform/win32/core/threads.h"

CThreadHook& CThreadHook::Instance() {
  static CThreadHook instance;
  return instance;
}

HHOOK CThreadHook::SetHook(int hookType) {
  if (hookType == hookType_) return hook_;
  if (hook_) UnhookWindowsHookEx(hook_);
  hookType_ = hookType;
  hook_ = SetWindowsHookExW(hookType, &CThreadHook::HookProc, nullptr, GetCurrentThreadId());
  return hook_;
}

void CThreadHook::Unhook() {
  if (hook_) UnhookWindowsHookEx(hook_);
  hook_ = nullptr;
  hookType_ = kNoHook;
}

void CThreadHook::Reset() {
  Unhook();
  ThreadHookWindowHandlers().clear();
  ThreadHookMessageHandlers().clear();
}

void CThreadHook::AddKeyboardHandler(KeyboardHookHandler handler) {
  ThreadHookKeyboardHandlers().push_back(std::move(handler));
}

void CThreadHook::SetWindowHandler(HWND hwnd, ThreadHookHandler handler) {
  ThreadHookWindowHandlers()[hwnd] = std::move(handler);
}

void CThreadHook::SetMessageHandler(UINT msg, ThreadHookHandler handler) {
  ThreadHookMessageHandlers()[msg] = std::move(handler);
}

void CThreadHook::RemoveWindowHandler(HWND hwnd) { ThreadHookWindowHandlers().erase(hwnd); }

void CThreadHook::RemoveMessageHandler(UINT msg) { ThreadHookMessageHandlers().erase(msg); }

void CThreadHook::ClearKeyboardHandlers() { ThreadHookKeyboardHandlers().clear(); }

void CThreadHook::ClearWindowHandlers() { ThreadHookWindowHandlers().clear(); }

namespace {

// Handlers are copied before the call: a handler may remove or replace itself.
template <class Map, class Key>
void CallHandler(const Map& handlers, const Key& key, const CWPSTRUCT& call) {
  auto it = handlers.find(key);
  if (it == handlers.end()) return;
  const auto handler = it->second;
  handler(call.hwnd, call.message, call.wParam, call.lParam);
}

}  // namespace

LRESULT CThreadHook::HookProc(int code, WPARAM wParam, LPARAM lParam) {
  const CThreadHook& self = Instance();
  if (code >= 0 && lParam != 0) {
    if (self.hookType_ == WH_CALLWNDPROC) {
      const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
      CallHandler(ThreadHookMessageHandlers(), call.message, call);
      CallHandler(ThreadHookWindowHandlers(), call.hwnd, call);
    } else if (self.hookType_ == WH_KEYBOARD_LL) {
      const auto& key = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
      const auto handlers = ThreadHookKeyboardHandlers();
      for (const auto& handler : handlers) handler(key.vkCode, key.scanCode, key.flags, key.time, key.dwExtraInfo);
    }
  }
  return CallNextHookEx(self.hook_, code, wParam, lParam);
}
