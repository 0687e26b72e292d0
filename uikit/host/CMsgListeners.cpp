#include "uikit/host/CMsgListeners.h"

#include <algorithm>

#include "platform/kit/core/kit_defs.h"

void CMsgListeners::Remove(SOUI::SWindow* wnd) {
  auto it = std::find(wnds_.begin(), wnds_.end(), wnd);
  if (it != wnds_.end()) wnds_.erase(it);
}

bool CMsgListeners::IsForwarded(UINT msg) {
  return msg == WM_COPYDATA || msg == WM_COMMAND || msg == WM_TIMER || msg >= WM_USER;
}

bool CMsgListeners::Forward(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A listener may remove itself while it handles the message.
  const std::vector<SOUI::SWindow*> wnds = wnds_;
  for (SOUI::SWindow* wnd : wnds) {
    BOOL handled = FALSE;
    wnd->SSendMessage(msg, wParam, lParam, &handled);
    if (handled) return true;
  }
  return false;
}
