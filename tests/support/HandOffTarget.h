#pragma once
// The main window's part in the hand-off to the user-interface thread, for tests: a message
// window that handles WM_MAINTHREAD_TASK, made the queue's target while it lives; the records
// that waited for it are delivered as a host window does at WM_INITDIALOG.
#include <functional>

#include "platform/win32/core/windows.h"

class HandOffTarget {
 public:
  HandOffTarget();
  ~HandOffTarget();
  HandOffTarget(const HandOffTarget&) = delete;
  HandOffTarget& operator=(const HandOffTarget&) = delete;
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// Processes the user-interface thread's events until `done` holds; false after `limitMs`.
bool PumpUntil(const std::function<bool()>& done, int limitMs = 60000);
// Processes the user-interface thread's events for `ms` milliseconds.
void PumpFor(int ms);
