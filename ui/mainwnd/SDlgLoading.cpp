#include "ui/mainwnd/SDlgLoading.h"

#include "platform/win32/process/window_functions.h"
#include "resources/uires.h"
#include "uikit/toast/SDlgToast.h"

namespace SOUI {
namespace {

// The card with the turning picture; the veil round it may lie under a toast.
constexpr wchar_t kCard[] = L"wnd_card";

}  // namespace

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

BOOL SDlgLoading::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD msgMapId) {
  SDlgToast::KeepClearWhileShown(m_hWnd, msg, wParam, kCard);
  return SDlgBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
}

}  // namespace SOUI
