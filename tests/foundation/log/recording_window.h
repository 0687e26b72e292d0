#pragma once
// A window of our own whose procedure records the messages it sees and answers 42 to WM_USER.
#include <vector>

#include "platform/win32/core/windows.h"

inline constexpr LRESULT kOwnAnswer = 42;

class RecordingWindow {
 public:
  RecordingWindow();
  ~RecordingWindow();
  HWND hwnd() const { return hwnd_; }
  // The messages the window's own procedure received since it was made, WM_USER and above.
  std::vector<UINT> Seen() const;
  static LRESULT Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  HWND hwnd_ = nullptr;
};
