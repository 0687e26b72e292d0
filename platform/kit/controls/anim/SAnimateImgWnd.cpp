#include "platform/kit/controls/anim/SAnimateImgWnd.h"

#include <algorithm>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/skin/SSkinGif.h"

namespace SOUI {

SAnimateImgWnd::SAnimateImgWnd() {
  GetEventSet()->addEvent<EventAnimateStart>();
  GetEventSet()->addEvent<EventAnimateStop>();
}

HRESULT SAnimateImgWnd::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"speed") speed_ = std::max(1, KitIntOr(value, 50));
  else if (n == L"autostart") autoStart_ = ParseKitBool(value);
  else if (n == L"repeat") repeat_ = KitIntOr(value, -1);
  else return SWindow::SetAttribute(name, value, loading);
  return S_FALSE;
}

void SAnimateImgWnd::OnInitFinished(pugi::xml_node) {
  if (autoStart_) Start();
}

void SAnimateImgWnd::Start() {
  if (playing_) return;
  playing_ = true;
  played_ = 0;
  SetTimer(kAnimationTimer, static_cast<UINT>(speed_));
  EventAnimateStart evt(this);
  FireEvent(evt);
}

void SAnimateImgWnd::Stop() {
  if (!playing_) return;
  playing_ = false;
  KillTimer(kAnimationTimer);
  EventAnimateStop evt(this);
  FireEvent(evt);
}

void SAnimateImgWnd::OnTimer(UINT_PTR id) {
  if (id != kAnimationTimer) {
    SetMsgHandled(FALSE);
    return;
  }
  ISkinObj* skin = GetSkin();
  int states = skin ? skin->GetStates() : 1;
  if (++frame_ >= states) {
    frame_ = 0;
    ++played_;
    if (repeat_ >= 0 && played_ >= repeat_) {
      Invalidate();
      Stop();
      return;
    }
  }
  Invalidate();
}

void SAnimateImgWnd::OnShowWindow(BOOL show, UINT status) {
  SWindow::OnShowWindow(show, status);
  // A hidden animation waits; it goes on when shown again.
  if (!playing_) return;
  if (show) SetTimer(kAnimationTimer, static_cast<UINT>(speed_));
  else KillTimer(kAnimationTimer);
}

void SAnimateImgWnd::OnDestroy() {
  playing_ = false;
  SWindow::OnDestroy();
}

void SAnimateImgWnd::OnDrawBackground(IRenderTarget* rt) {
  if (GetStyle().crBkgnd != CR_INVALID) rt->FillSolidRect(GetWindowRect(), GetStyle().crBkgnd);
}

void SAnimateImgWnd::OnDrawContent(IRenderTarget* rt) {
  if (ISkinObj* skin = GetSkin()) skin->DrawByIndex(rt, GetClientRect(), frame_);
}

int SGifPlayer::OnCreate(void*) {
  Schedule();
  return 0;
}

void SGifPlayer::Schedule() {
  auto* ani = dynamic_cast<SSkinAni*>(GetSkin());
  playing_ = ani && ani->GetFrameCount() > 1 && IsVisible(TRUE);
  if (!playing_) {
    KillTimer(kAnimationTimer);
    return;
  }
  SetTimer(kAnimationTimer, static_cast<UINT>(std::max(10, ani->GetFrameDelay(frame_))));
}

void SGifPlayer::OnTimer(UINT_PTR id) {
  if (id != kAnimationTimer) {
    SetMsgHandled(FALSE);
    return;
  }
  auto* ani = dynamic_cast<SSkinAni*>(GetSkin());
  if (!ani || ani->GetFrameCount() == 0) return;
  frame_ = (frame_ + 1) % ani->GetFrameCount();
  Invalidate();
  Schedule();
}

void SGifPlayer::OnShowWindow(BOOL show, UINT status) {
  SWindow::OnShowWindow(show, status);
  if (show) Schedule();
  else {
    playing_ = false;
    KillTimer(kAnimationTimer);
  }
}

void SGifPlayer::OnDrawBackground(IRenderTarget* rt) {
  if (GetStyle().crBkgnd != CR_INVALID) rt->FillSolidRect(GetWindowRect(), GetStyle().crBkgnd);
}

void SGifPlayer::OnDrawContent(IRenderTarget* rt) {
  if (ISkinObj* skin = GetSkin()) skin->DrawByIndex(rt, GetClientRect(), frame_);
}

void RegisterAnimationControls(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SAnimateImgWnd>(); }

}  // namespace SOUI
