#pragma once
// The program's one toast: a short message with an optional icon, shown without taking the focus,
// topmost and centred on the registry's top window, for 100 timer ticks of 10 ms (one second),
// fading out over the last 200 ms. A show started while another runs replaces it and restarts the
// full second. While a window it is told to keep clear of is open (the countdown before a
// recording), the toast stands above it on its monitor (below it when there is no room above), so
// that neither covers the other.
//
// Use: construct, Create (hidden), then Show as often as needed; DestroyWindow at shut-down.
//
// Threading: user-interface thread only; other threads hand their calls to it first.
#include <string>
#include <vector>

#include "uikit/toast/SDlgToastBase.h"

inline constexpr float kToastShowMs = 1000.0f;
inline constexpr float kToastStepMs = 10.0f;
inline constexpr float kToastFadeMs = 200.0f;
inline constexpr UINT_PTR kToastTimerId = 1;
inline constexpr UINT kToastTimerPeriodMs = 10;
inline constexpr BYTE kToastOpaque = 255;

class SDlgToast : public SDlgToastBase {
 public:
  SDlgToast();

  HWND Create();
  void Show(const std::wstring& text, const std::wstring& iconSkin);
  void Show(const std::wstring& line1, const std::wstring& line2, const std::wstring& iconSkin);
  SDlgToast& AddLine(const std::wstring& text, bool clear);
  void UpdateContent() override;
  void StartShow();
  // Keeps the toast clear of `window` until called with another (nullptr: none); a toast showing
  // moves at once and comes to the top.
  void KeepClearOf(HWND window);

  const std::vector<SOUI::SWindow*>& GetTextWindows() const { return textWnds_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnTimer();
  // Centred on the registry's top window, then moved clear of the window to keep clear of.
  void Place();

  std::wstring iconSkin_;
  std::vector<std::wstring> lines_;
  std::vector<SOUI::SWindow*> textWnds_;
  SOUI::SWindow* content_ = nullptr;
  SOUI::SWindow* icon_ = nullptr;
  HWND clearOf_ = nullptr;
};
