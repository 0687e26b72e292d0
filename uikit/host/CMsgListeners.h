#pragma once
// The child windows a host forwards its command, copy-data, timer and application messages to.
// A window may be listed twice; nothing checks.
//
// Threading: user-interface thread only.
#include <vector>

#include "platform/kit/window/SWindow.h"

class CMsgListeners {
 public:
  void Add(SOUI::SWindow* wnd) { wnds_.push_back(wnd); }
  // Removes the first occurrence.
  void Remove(SOUI::SWindow* wnd);
  void Clear() { wnds_.clear(); }
  // Whether a host hands this message to its listeners.
  static bool IsForwarded(UINT msg);
  // Sends the message to each listener in order until one handles it; true when one did.
  bool Forward(UINT msg, WPARAM wParam, LPARAM lParam);

 private:
  std::vector<SOUI::SWindow*> wnds_;
};
