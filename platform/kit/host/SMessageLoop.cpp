#include "platform/kit/host/SMessageLoop.h"

#include <algorithm>

namespace SOUI {

BOOL SMessageLoop::AddMessageFilter(IMessageFilter* filter) {
  if (!filter || HasMessageFilter(filter)) return FALSE;
  filters_.push_back(filter);
  return TRUE;
}

BOOL SMessageLoop::RemoveMessageFilter(IMessageFilter* filter) {
  auto it = std::find(filters_.begin(), filters_.end(), filter);
  if (it == filters_.end()) return FALSE;
  filters_.erase(it);
  return TRUE;
}

bool SMessageLoop::HasMessageFilter(const IMessageFilter* filter) const {
  return std::find(filters_.begin(), filters_.end(), filter) != filters_.end();
}

BOOL SMessageLoop::PreTranslateMessage(MSG* msg) {
  // A filter may remove itself while it runs: walk a copy.
  std::vector<IMessageFilter*> filters = filters_;
  for (auto it = filters.rbegin(); it != filters.rend(); ++it) {
    if (HasMessageFilter(*it) && (*it)->PreTranslateMessage(msg)) return TRUE;
  }
  return FALSE;
}

int SMessageLoop::Run() {
  if (quitEarly_) {
    quitEarly_ = false;
    return quitCode_;
  }
  return loop_.Run();
}

void SMessageLoop::Quit(int code) {
  if (loop_.IsRunning()) {
    loop_.Quit(code);
  } else {
    quitEarly_ = true;
    quitCode_ = code;
  }
}

}  // namespace SOUI
