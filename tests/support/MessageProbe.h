#pragma once
// A message-only window that notes every message it receives with its words, for tests of what
// the code sends or posts to a window. WM_CLOSE leaves it open, so a close can be counted.
#include <mutex>
#include <vector>

#include "platform/win32/core/windows.h"

class MessageProbe {
 public:
  MessageProbe();
  ~MessageProbe();
  MessageProbe(const MessageProbe&) = delete;
  MessageProbe& operator=(const MessageProbe&) = delete;

  HWND hwnd() const { return hwnd_; }
  // How often `msg` came with these words.
  int Count(UINT msg, WPARAM wParam, LPARAM lParam) const;
  // How often `msg` came with any words.
  int CountAny(UINT msg) const;

  struct Received {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
  };
  void Note(const Received& r);

 private:
  HWND hwnd_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<Received> received_;
};
