#pragma once
// The base of the program's modeless host windows: runs the main-thread callables posted to the
// queue when this window is the queue's target, lets the queue deliver the callables that waited
// for the main window when WM_INITDIALOG arrives, and forwards command, copy-data, timer and
// application messages to its listeners before the kit sees them. The layout's styles of the
// current theme stay on the kit's style stack while the window exists, and the program's own
// tooltip stands in for the kit's.
//
// Use: construct with the layout address, Create, send WM_INITDIALOG, then show or hide. Derived
// windows answer their own messages and chain the rest to ProcessWindowMessage.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/host/SHostWnd.h"
#include "uikit/host/CMsgListeners.h"
#include "uikit/host/SDpiHandler.h"
#include "uikit/theme/CThemeStylePool.h"

namespace SOUI {

class SDlgBaseWnd : public SHostWnd, public SDpiHandler<SDlgBaseWnd> {
 public:
  explicit SDlgBaseWnd(const std::wstring& layout);

  void AddMsgListener(SWindow* wnd) { listeners_.Add(wnd); }
  void RemoveMsgListener(SWindow* wnd) { listeners_.Remove(wnd); }

  // Loads the layout's styles of the current theme before the kit builds the window.
  BOOL InitFromXml(pugi::xml_node node) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 protected:
  // Whether the kit's tooltip is replaced by the program's own (the tooltip window itself has none).
  void SetOwnTooltip(bool own) { ownTooltip_ = own; }

 private:
  CMsgListeners listeners_;
  CThemeStylePool themeStyles_;
  BYTE ownTooltip_ = 1;
};

}  // namespace SOUI
