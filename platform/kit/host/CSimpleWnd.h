#pragma once
// A window of the message core without a screen presence (a message window): it has a handle,
// receives posted and sent messages and timers in ProcessWindowMessage, and may delete itself in
// OnFinalMessage.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/host/SNativeWnd.h"

namespace SOUI {

class CSimpleWnd : public SNativeWnd {
 public:
  // Makes the window under its own class name; parent HWND_MESSAGE (or any) is accepted.
  HWND Create(const std::wstring& className, DWORD style = 0, DWORD exStyle = 0, int x = 0, int y = 0, int cx = 0,
              int cy = 0, HWND parent = nullptr);
};

}  // namespace SOUI
