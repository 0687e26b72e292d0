#include "uikit/host/SDlgBaseWnd.h"

#include "foundation/mainthread/CMainThreadTaskQueue.h"
#include "uikit/host/SMgrTooltip.h"

namespace SOUI {

SDlgBaseWnd::SDlgBaseWnd(const std::wstring& layout) : SHostWnd(layout) {}

BOOL SDlgBaseWnd::InitFromXml(pugi::xml_node node) {
  themeStyles_.Load(node);
  return SHostWnd::InitFromXml(node);
}

BOOL SDlgBaseWnd::ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                       DWORD msgMapId) {
  if (msg == WM_INITDIALOG) CMainThreadTaskQueue::GetInstance().RunPending();
  if (msg == WM_CREATE) {
    BOOL handled = SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
    if (ownTooltip_ && result == 0) SMgrTooltip::ReplaceKitTooltip(*this);
    return handled;
  }
  if (msg == WM_DESTROY && ownTooltip_) SMgrTooltip::RemoveFrom(*this);
  if (msg == WM_MAINTHREAD_TASK) {
    // Consumed whether or not this window is the queue's target.
    CMainThreadTaskQueue::GetInstance().HandleMessage(hwnd, msg, wParam, lParam);
    result = 0;
    return TRUE;
  }
  if (msg == WM_DISPLAYCHANGE) {
    OnDisplayChange(lParam);
    result = 0;
    return TRUE;
  }
  if (msg == WM_DPICHANGED) HandleDpiChanged(wParam, lParam);
  if (CMsgListeners::IsForwarded(msg) && listeners_.Forward(msg, wParam, lParam)) {
    result = 0;
    return TRUE;
  }
  BOOL handled = SHostWnd::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  if (msg == WM_INITDIALOG) ScaleToScreen();
  return handled;
}

}  // namespace SOUI
