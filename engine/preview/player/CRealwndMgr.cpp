#include "engine/preview/player/CRealwndMgr.h"

#include "engine/preview/player/CObsPlayer.h"

namespace {

CObsPlayer* PlayerOf(SOUI::SRealWnd* wnd) {
  return wnd->GetRealWndParam().className == kObsPlayerWndClass ? static_cast<CObsPlayer*>(wnd->GetData()) : nullptr;
}

}  // namespace

HWND CRealwndMgr::OnRealWndCreate(SOUI::SRealWnd* wnd) {
  if (wnd->GetRealWndParam().className != kObsPlayerWndClass) return nullptr;
  auto* player = new CObsPlayer(wnd->GetRealWndParam().windowName, wnd, wnd->GetHostHwnd());
  wnd->SetData(player);
  return player->m_hWnd;
}

void CRealwndMgr::OnRealWndDestroy(SOUI::SRealWnd* wnd) {
  CObsPlayer* player = PlayerOf(wnd);
  if (!player) return;
  if (player->m_hWnd) ::DestroyWindow(player->m_hWnd);
  wnd->SetData(nullptr);
  delete player;
}

BOOL CRealwndMgr::OnRealWndInit(SOUI::SRealWnd*) { return FALSE; }

BOOL CRealwndMgr::OnRealWndSize(SOUI::SRealWnd*) { return FALSE; }

BOOL CRealwndMgr::OnRealWndPosition(SOUI::SRealWnd* wnd, const RECT&) {
  CObsPlayer* player = PlayerOf(wnd);
  if (!player) return FALSE;
  player->MoveWindow(wnd->GetWindowRect());
  return TRUE;
}
