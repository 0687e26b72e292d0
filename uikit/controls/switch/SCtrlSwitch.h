#pragma once
// "switch": an on/off switch over the progress bar's value (0 off, 1 on), drawn as a rail
// ("bkgndSkin" when off, "posSkin" when on) with a thumb ("thumbSkin", the kit's slider thumb by
// default) at the rail's near end when off and its far end when on, both against the bottom of
// the padded area. Releasing the left button after pressing on the switch (wherever the pointer
// is by then) toggles it and raises EventSliderPos (17000 "on_slider_pos") with the new state.
// A value other than 0 and 1 set from outside shows neither rail and a thumb across the padded
// width; the next click turns it off.
//
// Threading: user-interface thread only.
#include <string>

#include "platform/kit/controls/basic/SProgress.h"

namespace SOUI {

class SCtrlSwitch : public SProgress {
  SOUI_CLASS_NAME_EX(SCtrlSwitch, SProgress, L"switch", Window)
 public:
  static constexpr int kOff = 0;
  static constexpr int kOn = 1;

  SCtrlSwitch();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  // Vertical: as wide as the wider of rail and thumb, as high as the rail; horizontal: as wide as
  // the rail, as high as the higher of the two.
  CSize GetDesiredSize(int widthLimit, int heightLimit) override;
  // Where the thumb is drawn in the current state.
  CRect GetThumbRect();

 protected:
  void OnPaint(IRenderTarget* rt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  // The switch has no hover look.
  void OnMouseMove(UINT, CPoint) override {}
  void OnMouseLeave() override {}

 private:
  CSize SkinSize(const std::wstring& name) const;

  std::wstring thumbSkin_;
};

class SObjectFactoryMgr;
// Makes "switch" available to layouts.
void RegisterSwitch(SObjectFactoryMgr* mgr);

}  // namespace SOUI
