#include "ui/mainwnd/SDlgLoading.h"

#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"

namespace SOUI {

SDlgLoading::SDlgLoading() : SDlgBase(UIRES.LAYOUT.XML_LOADING) {}

void SDlgLoading::ShowOver(HWND owner) {
  RECT rc{};
  ::GetWindowRect(owner, &rc);
  SetWindowPos(owner, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, 0);
  ShowWindow(SW_SHOW);
}

void SDlgLoading::HideBehind(HWND owner) {
  SetWindowPos(owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowWindow(SW_HIDE);
}

}  // namespace SOUI
