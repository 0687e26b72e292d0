#pragma once
// One thread hook for the calling thread, dispatching to the process-wide handler tables:
// a call-window-procedure hook calls the handler of the message, then the handler of the window,
// for every message sent to one of the thread's windows; a low-level keyboard hook calls every
// keyboard handler in the order they were added. Handlers' results are ignored.
//
// Threading: the thread that installs the hook (the user-interface thread) only.
#include "foundation/log/thread_hook_tables.h"
#include "platform/win32/core/hooks.h"

class CThreadHook {
 public:
  // The one instance, made on first use.
  static CThreadHook& Instance();

  // Installing the type already installed does nothing; another type replaces the hook.
  // Returns the hook handle (null when the system refuses the type).
  HHOOK SetHook(int hookType);
  void Unhook();
  // Unhook, then forget the window and message handlers.
  void Reset();

  static void AddKeyboardHandler(KeyboardHookHandler handler);
  static void SetWindowHandler(HWND hwnd, ThreadHookHandler handler);
  static void SetMessageHandler(UINT msg, ThreadHookHandler handler);
  static void RemoveWindowHandler(HWND hwnd);
  static void RemoveMessageHandler(UINT msg);
  static void ClearKeyboardHandlers();
  static void ClearWindowHandlers();

 private:
  static constexpr int kNoHook = 0x7fffffff;

  CThreadHook() = default;
  static LRESULT HookProc(int code, WPARAM wParam, LPARAM lParam);

  HHOOK hook_ = nullptr;
  int hookType_ = kNoHook;
};
