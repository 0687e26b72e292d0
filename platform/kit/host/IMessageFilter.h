#pragma once
// A message filter sees the messages of a message loop before they are dispatched.
//
// Threading: user-interface thread.
#include "platform/win32/core/types.h"

namespace SOUI {

class IMessageFilter {
 public:
  virtual ~IMessageFilter() = default;
  // TRUE consumes the message.
  virtual BOOL PreTranslateMessage(MSG* msg) = 0;
};

}  // namespace SOUI
