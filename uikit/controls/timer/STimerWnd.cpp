#include "uikit/controls/timer/STimerWnd.h"

#include <algorithm>
#include <chrono>
#include <cwchar>

#include "platform/kit/core/SObjectFactoryMgr.h"
#include "platform/kit/core/kit_string.h"

namespace SOUI {

namespace {

constexpr int kMsPerSecond = 1000;
constexpr int kTicksPerSpeed = 4;
constexpr wchar_t kSpacedSeparator[] = L" : ";
constexpr wchar_t kTightSeparator[] = L":";

std::wstring TwoDigitsAtLeast(long value) {
  wchar_t buf[32];
  std::swprintf(buf, 32, L"%ld%ld", value / 10, value % 10);
  return buf;
}

}  // namespace

STimerWnd::STimerWnd() {
  GetEventSet()->addEvent<EventTwTiming>();
  GetEventSet()->addEvent<EventAnimateStart>();
  GetEventSet()->addEvent<EventAnimateStop>();
}

HRESULT STimerWnd::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  const std::wstring n = ToLowerW(name);
  if (n == L"space") space_ = ParseKitBool(value);
  else if (n == L"speed") speed_ = KitIntOr(value, speed_);
  else if (n == L"autostart") autoStart_ = KitIntOr(value, 0) != 0;
  else return SWindow::SetAttribute(name, value, loading);
  return S_FALSE;
}

UINT STimerWnd::TickPeriod() const {
  // A period of zero would fire on every pass of the event loop.
  return static_cast<UINT>(std::max(1, speed_ / kTicksPerSpeed));
}

int64_t STimerWnd::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void STimerWnd::Start() {
  if (running_) return;
  SetTimer(kTimerWndTick, TickPeriod());
  paused_ = false;
  running_ = true;
  EventAnimateStart evt(this);
  FireEvent(evt);
  startMs_ = NowMs();
  pausedTotalMs_ = 0;
  countedMs_ = 0;
  seconds_ = 0;
}

void STimerWnd::Stop() {
  if (!running_) return;
  KillTimer(kTimerWndTick);
  paused_ = false;
  running_ = false;
  pauseMs_ = NowMs();
  countedMs_ = pauseMs_ - pausedTotalMs_ - startMs_;
  EventAnimateStop evt(this);
  FireEvent(evt);
}

void STimerWnd::Pause() {
  if (!running_ || paused_) return;
  KillTimer(kTimerWndTick);
  pauseMs_ = NowMs();
  paused_ = true;
}

void STimerWnd::Resume() {
  if (!running_ || !paused_) return;
  SetTimer(kTimerWndTick, TickPeriod());
  pausedTotalMs_ += NowMs() - pauseMs_;
  paused_ = false;
}

void STimerWnd::SetSeconds(int seconds) {
  seconds_ = seconds;
  RefreshText();
}

void STimerWnd::RefreshText() { SetWindowText(FormatTime(seconds_, space_)); }

std::wstring STimerWnd::FormatTime(int seconds, bool space) {
  long hours = 0, minutes = 0, secs = 0;
  if (seconds >= 0) {
    const long totalMinutes = seconds / 60;
    hours = totalMinutes / 60;
    minutes = totalMinutes % 60;
    secs = seconds % 60;
  }
  const wchar_t* sep = space ? kSpacedSeparator : kTightSeparator;
  return TwoDigitsAtLeast(hours) + sep + TwoDigitsAtLeast(minutes) + sep + TwoDigitsAtLeast(secs);
}

void STimerWnd::OnTick() {
  const int64_t ms = NowMs() - (pausedTotalMs_ + startMs_ + countedMs_);
  if (ms <= kMsPerSecond) return;
  const int64_t whole = ms / kMsPerSecond;
  seconds_ += static_cast<int>(whole);
  countedMs_ += whole * kMsPerSecond;
  RefreshText();
  EventTwTiming evt(this);
  evt.seconds = seconds_;
  FireEvent(evt);
}

void STimerWnd::OnTimer(UINT_PTR id) {
  if (id == kTimerWndTick && running_) OnTick();
}

void STimerWnd::OnShowWindow(BOOL show, UINT status) {
  SWindow::OnShowWindow(show, status);
  RefreshText();
  if (autoStart_) {
    autoStart_ = false;
    Start();
  }
}

void STimerWnd::OnDestroy() {
  Stop();
  SWindow::OnDestroy();
}

void RegisterTimerWnd(SObjectFactoryMgr* mgr) { mgr->TplRegisterFactory<STimerWnd>(); }

}  // namespace SOUI
