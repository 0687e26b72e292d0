#pragma once
// "sliderbarEx2": the kit's "sliderbar" with a value bubble. Every mouse move over the slider
// (dragging too) shows the value as a number in a bubble just above the thumb; the bubble goes
// when the mouse leaves, or when the button is released outside the slider. Attributes and events
// are the kit slider's. Each slider owns its bubble's hidden top-level window from construction
// to destruction.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/basic/SSliderBar.h"
#include "uikit/controls/sliderex/SDlgTipSlider.h"

namespace SOUI {

class SSliderBarEx : public SSliderBar {
  SOUI_CLASS_NAME_EX(SSliderBarEx, SSliderBar, L"sliderbarEx2", Window)
 public:
  SSliderBarEx();
  ~SSliderBarEx() override;
  BOOL ProcessSwndMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  SDlgTipSlider& GetTip() { return tip_; }

 private:
  void ShowValueTip();

  SDlgTipSlider tip_;
};

class SObjectFactoryMgr;
// Makes "sliderbarEx2" available to layouts.
void RegisterSliderBarEx(SObjectFactoryMgr* mgr);

}  // namespace SOUI
