#pragma once
// The hint laid over the watermark preview ("双击画面可进入全屏模式" / "双击画面退出全屏模式").
// The layer is translucent: the preview shows through its tip, and what the tip gets of the mouse
// is handed to the preview unchanged (the layer covers the preview exactly, so the coordinates
// hold); the rest of the layer is clear and lets the mouse through. Without a compositor the
// kit shows only pixels painted at least half opaque, so the tip's faint box would vanish and
// take its text with it: there the text alone is drawn, opaque, over a dark copy of itself a pixel
// lower and to the right (readable on light and dark pictures), and the preview stays seen around
// and between its letters.
//
// Threading: user-interface thread only.
#include <string>

#include "uikit/host/SDlgBaseWnd.h"

namespace SOUI {

class SFlowMaxsize : public SDlgBaseWnd {
 public:
  static constexpr int kTipWidth = 188;
  static constexpr int kTipHeight = 38;

  explicit SFlowMaxsize(HWND target);

  void SetTipText(const std::wstring& text);
  std::wstring GetTipText() const;
  // The tip's rectangle in the layer.
  CRect GetTipRect() const;

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL ProcessWindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result,
                            DWORD msgMapId = 0) override;

 private:
  void DrawTextAlone();

  HWND target_;
  SWindow* tip_ = nullptr;
  SWindow* shade_ = nullptr;
};

}  // namespace SOUI
