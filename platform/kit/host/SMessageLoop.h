#pragma once
// A message loop with its message filters: the application's main loop or a modal dialog's own.
// The host windows hand their input messages to the filters of the loop they run in.
//
// Threading: user-interface thread.
#include <vector>

#include "platform/kit/host/IMessageFilter.h"
#include "platform/win32/core/message_loop.h"

namespace SOUI {

class SMessageLoop {
 public:
  BOOL AddMessageFilter(IMessageFilter* filter);
  BOOL RemoveMessageFilter(IMessageFilter* filter);
  bool HasMessageFilter(const IMessageFilter* filter) const;
  // The newest filter first; TRUE when one consumed the message.
  BOOL PreTranslateMessage(MSG* msg);

  // Runs until Quit; a Quit that comes before Run makes Run return at once with its code.
  int Run();
  void Quit(int code);
  bool IsRunning() const { return loop_.IsRunning(); }

 private:
  CMessageLoop loop_;
  std::vector<IMessageFilter*> filters_;
  bool quitEarly_ = false;
  int quitCode_ = 0;
};

}  // namespace SOUI
