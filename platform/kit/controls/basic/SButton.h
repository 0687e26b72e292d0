#pragma once
// "button": a focusable push button raising the command event when clicked, or when Space or
// Enter is pressed while it has the focus. Its skin draws it by state; without one a plain frame
// is drawn. Its text is centred unless the button names its own "align". "imgbtn" (SImageButton) is the same button drawn by its skin alone.
// "link" (SLink): a text that underlines under the mouse, shows the hand cursor and raises the
// command event when clicked.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SButton : public SWindow {
  SOUI_CLASS_NAME_EX(SButton, SWindow, L"button", Window)
 public:
  SButton();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
  UINT GetTextFormat() const override { return align_ | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX; }
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;

 private:
  UINT align_ = DT_CENTER;
};

class SImageButton : public SButton {
  SOUI_CLASS_NAME_EX(SImageButton, SButton, L"imgbtn", Window)
 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
};

class SLink : public SWindow {
  SOUI_CLASS_NAME_EX(SLink, SWindow, L"link", Window)
 public:
  SLink();

 protected:
  void OnDrawContent(IRenderTarget* rt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
};

// Colours of the frame drawn for buttons without a skin, by state index.
COLORREF DefaultButtonFace(int stateIndex);
inline constexpr COLORREF kDefaultFrameColor = RGBA(0xAD, 0xAD, 0xAD, 0xFF);

class SObjectFactoryMgr;
void RegisterButtonControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
