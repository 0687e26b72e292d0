#pragma once
// A message window of ours that notes the WM_HOTKEY messages it receives.
#include <vector>

#include "platform/win32/core/windows.h"

struct HotkeyMessage {
  WPARAM id;
  LPARAM lParam;
};

class HotkeyWindow {
 public:
  HotkeyWindow();
  ~HotkeyWindow();
  HotkeyWindow(const HotkeyWindow&) = delete;
  HotkeyWindow& operator=(const HotkeyWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void Destroy();
  const std::vector<HotkeyMessage>& received() const { return received_; }
  int CountOf(WPARAM id) const;

 private:
  static LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  std::vector<HotkeyMessage> received_;
};
