#pragma once
// The message steps both host-window bases share, run after each base's own: the program's
// tooltip takes the kit's place once the kit has made the window and leaves before the kit tears
// it down; a display change fits the window to its minimum size; the listeners may take a
// forwarded message before the kit sees it; the DPI rules follow the kit base's map.
//
// Threading: user-interface thread only.
#include "platform/kit/core/kit_defs.h"
#include "uikit/host/CMsgListeners.h"
#include "uikit/host/SDpiHandler.h"
#include "uikit/host/SMgrTooltip.h"

namespace SOUI {

// KitBase: the host's kit base (SHostWnd or SHostDialog), whose message map comes next.
template <class KitBase, class Host>
BOOL ProcessSharedHostMessage(Host& host, CMsgListeners& listeners, bool ownTooltip, HWND hwnd, UINT msg,
                              WPARAM wParam, LPARAM lParam, LRESULT& result, DWORD msgMapId) {
  BOOL createHandled = FALSE;
  if (ownTooltip && RunTooltipSteps<KitBase>(host, hwnd, msg, wParam, lParam, result, msgMapId, createHandled)) {
    return createHandled;
  }
  if (msg == WM_DISPLAYCHANGE) {
    host.OnDisplayChange(lParam);
    result = 0;
    return TRUE;
  }
  if (CMsgListeners::IsForwarded(msg) && listeners.Forward(msg, wParam, lParam)) {
    result = 0;
    return TRUE;
  }
  BOOL handled = host.KitBase::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  host.SDpiHandler<Host>::ProcessWindowMessage(hwnd, msg, wParam, lParam, result, msgMapId);
  return handled;
}

}  // namespace SOUI
