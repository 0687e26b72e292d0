#pragma once
// "check": a box with a text that toggles its check state when clicked or when Space is pressed
// with the focus, then raises the command event. "radio" (SRadioBox): checking one clears every
// other radio among its siblings (a group is the radios of one parent); clicking a checked radio
// keeps it checked; the arrow keys check and focus the previous or next radio of the group. The
// "skin" draws the box by state: 8 states are normal, hover, pushed and
// disabled, unchecked then checked; 4 states are unchecked, unchecked under the mouse, checked and
// checked under the mouse; 2 states are unchecked and checked. Without a skin a plain
// box (a circle for radios) is drawn. The text starts after the box.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SCheckBox : public SWindow {
  SOUI_CLASS_NAME_EX(SCheckBox, SWindow, L"check", Window)
 public:
  SCheckBox();
  // The box's rectangle inside the window.
  CRect GetBoxRect() const;

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
  void GetTextRect(RECT* rc) const override;
  CSize GetContentSize(int widthLimit) override;
  UINT GetTextFormat() const override { return DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX; }
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  // Changes the state for a click or Space and raises the command.
  virtual void Toggle();
  virtual void DrawDefaultBox(IRenderTarget* rt, const CRect& box);
  CSize BoxSize() const;
};

class SRadioBox : public SCheckBox {
  SOUI_CLASS_NAME_EX(SRadioBox, SCheckBox, L"radio", Window)
 public:
  // Checks this radio and clears the others of its group.
  void Select();

 protected:
  void Toggle() override;
  void DrawDefaultBox(IRenderTarget* rt, const CRect& box) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }
};

inline constexpr int kDefaultBoxSize = 13;
inline constexpr int kBoxTextGap = 4;
inline constexpr COLORREF kDefaultMarkColor = RGBA(0x33, 0x33, 0x33, 0xFF);
inline constexpr COLORREF kDefaultDisabledColor = RGBA(0xA0, 0xA0, 0xA0, 0xFF);

class SObjectFactoryMgr;
void RegisterCheckControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
