#pragma once
// "text": a label drawing the window text with the style's format (one line unless "multiLines").
// "div" (SPanel): a plain container. "caption" (SCaption): a bar that moves its host window when
// dragged; a double click goes to the host as a caption's double click (WM_NCLBUTTONDBLCLK with
// HTCAPTION), which maximises or restores it unless the host answers it itself.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SStatic : public SWindow {
  SOUI_CLASS_NAME_EX(SStatic, SWindow, L"text", Window)
};

class SPanel : public SWindow {
  SOUI_CLASS_NAME_EX(SPanel, SWindow, L"div", Window)
};

class SCaption : public SWindow {
  SOUI_CLASS_NAME_EX(SCaption, SWindow, L"caption", Window)
 protected:
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;
};

class SObjectFactoryMgr;
void RegisterStaticControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
