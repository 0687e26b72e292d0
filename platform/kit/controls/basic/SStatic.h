#pragma once
// "text": a label drawing the window text with the style's format (one line unless "multiLines").
// "div" (SPanel): a plain container. "caption" (SCaption): a bar that moves its host window when
// dragged; a double click goes to the host as a caption's double click (WM_NCLBUTTONDBLCLK with
// HTCAPTION), which maximises or restores it unless the host answers it itself.
//
// A move begins only once the pointer has moved the drag distance with the button held: begun at
// the press, a click whose release reaches the server before the window manager took the move
// leaves the manager moving the window until the next click, holding the pointer and the
// keyboard, so a double click or a shortcut right after it would be lost. A double click begins
// no move.
//
// X11 lets no program veto a move the window manager makes. A host that answers WM_MOVING
// (SHostWnd::AnswersMoving) is therefore moved by the caption itself, with the pointer held: each
// motion sends WM_MOVING with the proposed rectangle and moves the window to the one the host
// left. Every other host is moved by the window manager, or the same way where none runs.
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
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT flags, CPoint pt) override;

 private:
  void StartOwnMove();
  void StepOwnMove();
  void EndOwnMove();

  bool pressed_ = false;
  CPoint pressedAt_;
  CPoint pressedOnScreen_;
  bool moving_ = false;
  CRect moveFrom_;  // the host's rectangle at the press
};

class SObjectFactoryMgr;
void RegisterStaticControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
