#pragma once
// The hint laid over the watermark preview ("双击画面可进入全屏模式" / "双击画面退出全屏模式").
// The preview is drawn by OpenGL, which nothing translucent shows through without a compositor,
// so the layer is cut down to its tip, drawn opaque: the rest of the preview gets the mouse
// itself, and what the tip gets is handed to the preview unchanged (the layer covers the preview
// exactly, so the coordinates hold).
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
  void CutToTip();

  HWND target_;
  SWindow* tip_ = nullptr;
};

}  // namespace SOUI
