#pragma once
// "timerWnd": a text control that shows an elapsed time as hours : minutes : seconds and counts it
// up while it runs, with pause and resume. Running time is measured on a monotonic millisecond
// clock and turned into whole seconds on a kit timer that fires four times per "speed"; every new
// second raises EventTwTiming with the seconds shown. Starting raises EventAnimateStart, stopping
// EventAnimateStop. With "autoStart" it starts at the first WM_SHOWWINDOW it receives.
//
// Threading: user-interface thread only.
#include <cstdint>
#include <string>

#include "platform/kit/core/EventArgs.h"
#include "platform/kit/window/SWindow.h"

namespace SOUI {

SEVT_CLASS(EventTwTiming, 10030001, L"on_event_tw_timing")
 public:
  int seconds = 0;
SEVT_CLASS_END

class STimerWnd : public SWindow {
  SOUI_CLASS_NAME_EX(STimerWnd, SWindow, L"timerWnd", Window)
 public:
  STimerWnd();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

  void Start();
  void Stop();
  void Pause();
  void Resume();
  void SetSeconds(int seconds);
  int GetSeconds() const { return seconds_; }
  void RefreshText();
  bool IsRunning() const { return running_; }
  bool IsPaused() const { return paused_; }
  // The tick timer's period: a quarter of "speed".
  UINT TickPeriod() const;

  // "HH:MM:SS" (" : " between the fields with `space`); every field has at least two digits and
  // hours grow past two; a negative count reads as zero.
  static std::wstring FormatTime(int seconds, bool space);

 protected:
  // Milliseconds on a monotonic clock; only differences count.
  virtual int64_t NowMs() const;
  void OnTimer(UINT_PTR id) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnDestroy() override;

 private:
  void OnTick();

  int64_t startMs_ = 0;
  int64_t pauseMs_ = 0;
  int64_t countedMs_ = 0;
  int64_t pausedTotalMs_ = 0;
  int seconds_ = 0;
  int speed_ = 1000;
  bool autoStart_ = true;
  bool running_ = false;
  bool paused_ = false;
  bool space_ = true;
};

inline constexpr UINT_PTR kTimerWndTick = 1;

class SObjectFactoryMgr;
// Makes "timerWnd" available to layouts.
void RegisterTimerWnd(SObjectFactoryMgr* mgr);

}  // namespace SOUI
