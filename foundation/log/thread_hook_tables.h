#pragma once
// Process-wide handler tables of the thread hook (CThreadHook): by window, by message, and the
// keyboard handlers in the order they were added.
//
// Threading: used on the hooked thread (the user-interface thread) only; no lock.
#include <functional>
#include <map>
#include <vector>

#include "platform/win32/core/windows.h"

using ThreadHookHandler = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// Virtual key, scan code, flags, time and extra information of one low-level keyboard event.
using KeyboardHookHandler = std::function<void(DWORD, DWORD, DWORD, DWORD, ULONG_PTR)>;

std::map<HWND, ThreadHookHandler>& ThreadHookWindowHandlers();
std::map<UINT, ThreadHookHandler>& ThreadHookMessageHandlers();
std::vector<KeyboardHookHandler>& ThreadHookKeyboardHandlers();
