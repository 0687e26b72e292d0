#pragma once
// A message window whose procedure records what it receives, for the message-core tests.
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "platform/win32/core/windows.h"

struct ReceivedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

class TestWindow {
 public:
  TestWindow();
  ~TestWindow();
  HWND hwnd() const { return hwnd_; }
  std::vector<ReceivedMessage> Received(UINT msg) const;
  // Runs in place of the default answer for this message; the handler's result is returned.
  void OnMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> handler);
  static LRESULT Dispatch(TestWindow* self, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  HWND hwnd_ = nullptr;
  mutable std::mutex mutex_;
  std::vector<ReceivedMessage> received_;
  std::map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> handlers_;
};

// Processes the user-interface thread's events until `done` holds or 10 s have passed.
bool PumpUntil(const std::function<bool()>& done);
