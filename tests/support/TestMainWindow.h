#pragma once
// A stand-in for the main window in controller tests: a window of ours that the record views
// give as the main window, so hotkeys are registered on it, and that answers the start-and-stop
// and pause-and-resume hotkeys (ids 1 and 2) as the main window does. Other ids are noted only.
//
// Threading: user-interface thread only.
#include <vector>

#include "platform/win32/core/windows.h"

class TestMainWindow {
 public:
  static constexpr int kHotkeyStartStop = 1;
  static constexpr int kHotkeyPauseResume = 2;

  TestMainWindow();
  ~TestMainWindow();
  TestMainWindow(const TestMainWindow&) = delete;
  TestMainWindow& operator=(const TestMainWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Every hotkey id that arrived, in order.
  const std::vector<int>& hotkeys() const { return hotkeys_; }

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnHotKey(int id);

  HWND hwnd_ = nullptr;
  std::vector<int> hotkeys_;
};
