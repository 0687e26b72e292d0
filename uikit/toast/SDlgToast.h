#pragma once
// The program's one toast: a short message with an optional icon, shown without taking the focus,
// topmost and centred on the registry's top window, for 100 timer ticks of 10 ms (one second),
// fading out over the last 200 ms. A show started while another runs replaces it and restarts the
// full second.
//
// While windows that toasts keep clear of show (the loading card over the main window, the
// countdown, a recorded region's frame), the toast is centred on the one that showed last, where
// the person looks, and moved beside them all on its monitor (see ToastRectClearOf), so that
// neither covers the other; a toast showing moves as they show and hide.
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
  ~SDlgToast() override;

  HWND Create();
  void Show(const std::wstring& text, const std::wstring& iconSkin);
  void Show(const std::wstring& line1, const std::wstring& line2, const std::wstring& iconSkin);
  SDlgToast& AddLine(const std::wstring& text, bool clear);
  void UpdateContent() override;
  void StartShow();
  // For the message maps of the windows that toasts keep clear of: from the window's showing to
  // its hiding or end, every toast keeps clear of it (of its child `part` alone when one is named).
  static void KeepClearWhileShown(HWND window, UINT msg, WPARAM wParam, const std::wstring& part = L"");

  const std::vector<SOUI::SWindow*>& GetTextWindows() const { return textWnds_; }

  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void OnTimer();
  // Centred where the person looks, then moved clear of the windows to keep clear of.
  void Place();
  // Placed again and brought to the top when showing.
  void OnClearanceChanged();

  std::wstring iconSkin_;
  std::vector<std::wstring> lines_;
  std::vector<SOUI::SWindow*> textWnds_;
  SOUI::SWindow* content_ = nullptr;
  SOUI::SWindow* icon_ = nullptr;
};
