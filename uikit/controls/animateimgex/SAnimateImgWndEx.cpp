#include "uikit/controls/animateimgex/SAnimateImgWndEx.h"

#include <algorithm>
#include <chrono>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/layout/SLayoutSize.h"
#include "platform/kit/skin/ISkinObj.h"

using namespace SOUI;

int64_t SAnimateImgWndEx::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int SAnimateImgWndEx::Speed() const { return std::max(1, GetSpeed()); }

UINT SAnimateImgWndEx::TickPeriod() const {
  // A period of zero would fire on every pass of the event loop.
  return static_cast<UINT>(std::max(1, Speed() / 2));
}

HRESULT SAnimateImgWndEx::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  // The name finds the skin's unscaled size for the desired size.
  if (EqualNoCase(name, L"skin")) skinName_ = value;
  return SAnimateImgWnd::SetAttribute(name, value, loading);
}

void SAnimateImgWndEx::OnInitFinished(pugi::xml_node) {
  // Unlike the stock control it starts on being shown, not on being made.
}

void SAnimateImgWndEx::Start() {
  startMs_ = NowMs();
  pausedTotalMs_ = 0;
  pauseStartMs_ = 0;
  // A paused animation has no timer: starting over plays again.
  if (!IsPlaying() || paused_) SetTimer(kAnimateImgExTimer, TickPeriod());
  paused_ = false;
  if (IsPlaying()) return;
  SetPlaying(true);
  EventAnimateStart evt(this);
  FireEvent(evt);
}

void SAnimateImgWndEx::Stop() {
  pauseStartMs_ = NowMs();
  paused_ = false;
  if (!IsPlaying()) return;
  KillTimer(kAnimateImgExTimer);
  SetPlaying(false);
  EventAnimateStop evt(this);
  FireEvent(evt);
}

void SAnimateImgWndEx::Pause() {
  // A second pause must not move the pause's start and lose the time already held.
  if (!IsPlaying() || paused_) return;
  KillTimer(kAnimateImgExTimer);
  pauseStartMs_ = NowMs();
  paused_ = true;
}

void SAnimateImgWndEx::Resume() {
  // Without a pause there is no held time to take out.
  if (!IsPlaying() || !paused_) return;
  SetTimer(kAnimateImgExTimer, TickPeriod());
  pausedTotalMs_ += NowMs() - pauseStartMs_;
  paused_ = false;
}

void SAnimateImgWndEx::OnTick() {
  ISkinObj* skin = GetSkin();
  const int frames = skin ? skin->GetStates() : 0;
  if (frames <= 0) {
    KillTimer(kAnimateImgExTimer);
    return;
  }
  const int played = static_cast<int>((NowMs() - pausedTotalMs_ - startMs_) / Speed());
  SetCurFrame(played % frames);
  if (GetRepeat() >= 1 && played / frames >= GetRepeat()) Stop();
  Invalidate();
}

void SAnimateImgWndEx::OnTimer(UINT_PTR id) {
  if (id == kAnimateImgExTimer) OnTick();
  SAnimateImgWnd::OnTimer(id);
}

void SAnimateImgWndEx::OnShowWindow(BOOL show, UINT status) {
  // Past the stock control's handling, which would run its own tick timer.
  SWindow::OnShowWindow(show, status);
  if (!show) Stop();
  else if (IsAutoStart()) Start();
}

void SAnimateImgWndEx::OnDestroy() {
  Stop();
  SAnimateImgWnd::OnDestroy();
}

CSize SAnimateImgWndEx::GetDesiredSize(int, int) {
  // The size at scale 100 is the one in layout units; the skin at the control's scale is already
  // scaled and would be scaled twice.
  ISkinObj* unscaled = NamedSkin(skinName_, 100);
  if (!unscaled) return CSize();
  const CSize sz = unscaled->GetSkinSize();
  const SLayoutSize::Unit unit = SLayoutSize::defUnit();
  return CSize(SLayoutSize(static_cast<float>(sz.cx), unit).toPixelSize(GetScale()),
               SLayoutSize(static_cast<float>(sz.cy), unit).toPixelSize(GetScale()));
}

CRect SAnimateImgWndEx::FitRect(const CRect& client, CSize skin) {
  const int w = client.Width();
  const int h = client.Height();
  CRect rc = client;
  if (static_cast<float>(h) / skin.cy > static_cast<float>(w) / skin.cx) {
    const int drawn = static_cast<int>(skin.cy * (static_cast<float>(w) / skin.cx));
    rc.top = client.top + (h - drawn) / 2;
    rc.bottom = rc.top + drawn;
  } else {
    const int drawn = static_cast<int>(skin.cx * (static_cast<float>(h) / skin.cy));
    rc.left = client.left + (w - drawn) / 2;
    rc.right = rc.left + drawn;
  }
  return rc;
}

void SAnimateImgWndEx::OnDrawContent(IRenderTarget* rt) {
  ISkinObj* skin = GetSkin();
  if (!skin || skin->GetStates() <= 0) return;
  const CSize sz = skin->GetSkinSize();
  // An empty skin has no proportions to keep.
  if (sz.cx <= 0 || sz.cy <= 0) return;
  skin->DrawByIndex(rt, FitRect(GetClientRect(), sz), GetCurFrame());
}

void RegisterAnimateImgWndEx(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<SAnimateImgWndEx>(); }
