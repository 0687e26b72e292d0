#pragma once
// The window kit's real-window handler, installed at start-up: real windows of the class
// kObsPlayerWndClass become scene previews (CObsPlayer) owned by the real window, which receives
// the preview's events; other classes are not handled.
//
// Threading: user-interface thread only.
#include "platform/kit/host/SRealWnd.h"

inline constexpr wchar_t kObsPlayerWndClass[] = L"obsPlayer";

class CRealwndMgr : public SOUI::IRealWndHandler {
 public:
  HWND OnRealWndCreate(SOUI::SRealWnd* wnd) override;
  void OnRealWndDestroy(SOUI::SRealWnd* wnd) override;
  BOOL OnRealWndInit(SOUI::SRealWnd* wnd) override;
  BOOL OnRealWndSize(SOUI::SRealWnd* wnd) override;
  // Keeps the preview over the real window's place in its host.
  BOOL OnRealWndPosition(SOUI::SRealWnd* wnd, const RECT& rcScreen) override;
};
