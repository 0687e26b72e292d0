#pragma once
// Subclasses one window through a procedure shared by all subclassed windows: the before-
// handlers of every object on the window run first and decide whether the window's previous
// procedure sees the message, then the after-handlers run. Several objects may subclass one
// window; its procedure is replaced once and put back when the last of them leaves.
//
// A before-handler answers 0 to swallow the message (the result is 0), 1 to pass it on, or any
// other value to end the chain with that value as the result. An after-handler answering 0 ends
// the after-phase.
//
// Threading: the user-interface thread only.
#include "foundation/log/subclass_tables.h"

class CWndSubclass {
 public:
  CWndSubclass() = default;
  ~CWndSubclass();
  CWndSubclass(const CWndSubclass&) = delete;
  CWndSubclass& operator=(const CWndSubclass&) = delete;

  // 0, or -1 when the window does not exist or this object already subclasses a window.
  int Hook(HWND hwnd, SubclassHandler before, SubclassHandler after);
  int Unhook();

 private:
  static LRESULT SharedWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
};
