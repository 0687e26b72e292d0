#pragma once
// The main window for tests that drive the controller: a kit host window that, as the program's
// main window does, runs the callables handed to the user-interface thread once it is their
// target, and answers WM_EXIT_APP by asking the controller to leave (when there still is one).
// It counts the messages the controller sends it, so tests can wait on them.
//
// Threading: user-interface thread only.
#include "uikit/host/SDlgBaseWnd.h"

class TestMainWindow : public SOUI::SDlgBaseWnd {
 public:
  TestMainWindow();

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

  int exitRequests = 0;
  int modeViewRefreshes = 0;
};
