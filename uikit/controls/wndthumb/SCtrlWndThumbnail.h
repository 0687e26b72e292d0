#pragma once
// "wndThumb": the picture of another top-level window, fitted into the control less its padding,
// on the control's background colour; the skin, drawn under it, shows in the padding as a frame
// by state (hovered, pressed, disabled; checked draws as pressed).
// The picture lives in a CWindowBitmap that the window picker's thumbnail task fills in the
// background; the control only draws what the holder has when it paints. The window's handle is
// kept for the picker and plays no part in drawing.
//
// Threading: user-interface thread only (the holder is shared with the thumbnail task).
#include <memory>

#include "platform/kit/window/SWindow.h"
#include "uikit/controls/wndthumb/CWindowBitmap.h"

namespace SOUI {

class SCtrlWndThumbnail : public SWindow {
  SOUI_CLASS_NAME_EX(SCtrlWndThumbnail, SWindow, L"wndThumb", Window)
 public:
  // Repaints in any case.
  void SetHwnd(HWND hwnd);
  HWND GetHwnd() const { return hwnd_; }
  // Shares the holder (letting go of the previous one) and repaints.
  void SetWindowBitmap(std::shared_ptr<CWindowBitmap> bitmap);
  const std::shared_ptr<CWindowBitmap>& GetWindowBitmap() const { return bitmap_; }

 protected:
  void OnPaint(IRenderTarget* rt) override;

 private:
  HWND hwnd_ = nullptr;
  std::shared_ptr<CWindowBitmap> bitmap_;
};

class SObjectFactoryMgr;
// Makes "wndThumb" available to layouts.
void RegisterWndThumbnail(SObjectFactoryMgr* mgr);

}  // namespace SOUI
