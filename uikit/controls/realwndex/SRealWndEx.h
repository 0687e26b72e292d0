#pragma once
// "realwndex": the kit's real-window host that also keeps a host window of the program laid
// exactly over its area (a modeless dialog holding a preview's controls, say). The hosted window
// is set by whoever made it, who also destroys it; the control follows its own resizes and is
// told of every other move through UpdateRealWndPos. The control draws nothing: the windows laid
// over it cover its area.
//
// Threading: user-interface thread only.
#include "platform/kit/host/SHostWnd.h"
#include "platform/kit/host/SRealWnd.h"

namespace SOUI {

class SRealWndEx : public SRealWnd {
  SOUI_CLASS_NAME_EX(SRealWndEx, SRealWnd, L"realwndex", Window)
 public:
  // Stores the window without moving it; the caller calls UpdateRealWndPos next.
  void SetHostWnd(SHostWnd* hostWnd) { hostWnd_ = hostWnd; }
  SHostWnd* GetHostWnd() const { return hostWnd_; }
  // Moves the hosted window over the control's area on the screen and lays its content out over
  // the new size; nothing without a hosted window.
  void UpdateRealWndPos();

 protected:
  void OnPaint(IRenderTarget*) override {}
  void OnSize(UINT type, CSize size) override;

 private:
  SHostWnd* hostWnd_ = nullptr;
};

class SObjectFactoryMgr;
// Makes "realwndex" available to layouts.
void RegisterRealWndEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
