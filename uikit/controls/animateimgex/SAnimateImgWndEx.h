#pragma once
// "animateimgex": the kit's "animateimg" timed by the clock instead of by counting ticks. The frame
// shown is the one the time played so far gives (paused time left out), so late ticks skip frames
// rather than slow the animation down; "repeat" cycles end it. The frame is drawn as large as the
// client area allows with the skin's proportions, centred. With "autoStart" it starts whenever it
// is shown and stops when hidden. Starting raises EventAnimateStart, stopping EventAnimateStop.
//
// Threading: user-interface thread only.
#include <cstdint>
#include <string>

#include "platform/kit/controls/anim/SAnimateImgWnd.h"

class SAnimateImgWndEx : public SOUI::SAnimateImgWnd {
  SOUI_CLASS_NAME_EX(SAnimateImgWndEx, SOUI::SAnimateImgWnd, L"animateimgex", SOUI::Window)
 public:
  // Plays from the first frame; while playing, only the timeline starts over (no second event).
  void Start();
  void Stop();
  // Hold and release the timeline; playing stays set. Out of turn they do nothing.
  void Pause();
  void Resume();
  bool IsPaused() const { return paused_; }
  // The tick timer's period: half the speed, at least 1 ms.
  UINT TickPeriod() const;

  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  void OnInitFinished(pugi::xml_node node) override;
  // The skin's size in the default layout unit at the control's scale; 0 × 0 without a skin.
  SOUI::CSize GetDesiredSize(int widthLimit, int heightLimit) override;

  // Where a frame of `skin` size goes in `client`: scaled to fit, proportions kept, centred.
  static SOUI::CRect FitRect(const SOUI::CRect& client, SOUI::CSize skin);

 protected:
  // Milliseconds on a monotonic clock; only differences count.
  virtual int64_t NowMs() const;
  void OnDrawContent(SOUI::IRenderTarget* rt) override;
  void OnTimer(UINT_PTR id) override;
  void OnShowWindow(BOOL show, UINT status) override;
  void OnDestroy() override;

 private:
  void OnTick();
  int Speed() const;

  std::wstring skinName_;
  int64_t startMs_ = 0;
  int64_t pauseStartMs_ = 0;
  int64_t pausedTotalMs_ = 0;
  bool paused_ = false;
};

// The animation timer's id (the character 'B').
inline constexpr UINT_PTR kAnimateImgExTimer = 66;

namespace SOUI {
class SObjectFactoryMgr;
}
// Makes "animateimgex" available to layouts.
void RegisterAnimateImgWndEx(SOUI::SObjectFactoryMgr* mgr);
