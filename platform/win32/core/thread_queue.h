#pragma once
// Message queues of worker threads, for threads that pump their own loop (GetMessageW,
// TranslateMessage, DispatchMessageW) and are told to stop with PostThreadMessageW(WM_QUIT). The
// user-interface thread's loop is CMessageLoop instead. A thread's queue is made when it first
// waits in GetMessageW or is first posted to, and lives until the thread's queue is emptied by a
// quit. While a thread waits, the low-level input hooks it installed are called from here.
//
// Threading: PostThreadMessageW from any thread; the others on the thread whose queue they read.
#include "platform/win32/core/windows.h"

// Waits for the next message posted to this thread. 0 for WM_QUIT (the queue is then forgotten),
// otherwise non-zero. The window and range filters are not supported: every message comes.
BOOL GetMessageW(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Characters from key messages are not made here: always FALSE.
BOOL TranslateMessage(const MSG* msg);
// A message for one of our windows is sent to it; a thread message (no window) goes nowhere.
LRESULT DispatchMessageW(const MSG* msg);
// FALSE for thread id 0.
BOOL PostThreadMessageW(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam);
