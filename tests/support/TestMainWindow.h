#pragma once
// The main window for tests that drive the controller: a kit host window that, as the program's
// main window does, runs the callables handed to the user-interface thread once it is their
// target, and answers WM_EXIT_APP by asking the controller to leave (when there still is one).
// It counts the messages the controller sends it, so tests can wait on them. The global hotkeys
// are registered on it: it answers start-and-stop (1) and pause-and-resume (2) as the program's
// main window does, and notes every id that arrives, as it notes every command.
//
// Threading: user-interface thread only.
#include <vector>

#include "uikit/host/SDlgBaseWnd.h"

class TestMainWindow : public SOUI::SDlgBaseWnd {
 public:
  static constexpr int kHotkeyStartStop = 1;
  static constexpr int kHotkeyPauseResume = 2;

  TestMainWindow();

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

  int exitRequests = 0;
  int modeViewRefreshes = 0;
  std::vector<int> hotkeys;
  std::vector<WPARAM> commands;

 private:
  void OnHotKey(int id);
};
