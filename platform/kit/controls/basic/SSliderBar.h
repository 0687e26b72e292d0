#pragma once
// "sliderbar": a progress rail with a thumb ("thumbSkin", the system skin
// "_skin.sys.slider.thumb" by default; a plain knob when neither exists). Pressing on
// the thumb and dragging, or pressing on the rail, moves the value and raises EventSliderPos
// (17000 "on_slider_pos") at each change; the arrow keys step by one, Home and End go to the ends.
// "thumbInRail" keeps the whole thumb inside the window.
//
// Threading: user-interface thread only.
#include "platform/kit/controls/basic/SProgress.h"

namespace SOUI {

inline constexpr const wchar_t* kDefaultThumbSkin = L"_skin.sys.slider.thumb";
inline constexpr int kDefaultThumbSize = 12;
inline constexpr int kDefaultRailThickness = 4;
inline constexpr COLORREF kDefaultThumbColor = RGBA(0x00, 0x78, 0xD7, 0xFF);

class SSliderBar : public SProgress {
  SOUI_CLASS_NAME_EX(SSliderBar, SProgress, L"sliderbar", Window)
 public:
  enum Part { SC_RAIL = 1, SC_THUMB = 2 };
  SSliderBar();
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  CRect GetPartRect(int part) const;
  int HitTest(CPoint pt) const;
  // The value a point of the rail stands for.
  int ValueFromPoint(CPoint pt) const;

 protected:
  CRect GetRailRect() const override;
  void OnDrawContent(IRenderTarget* rt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }

 private:
  CSize ThumbSize() const;
  void MoveTo(int value);

  std::wstring thumbSkin_ = kDefaultThumbSkin;
  bool thumbInRail_ = false;
  bool dragging_ = false;
  int dragOffset_ = 0;  // pointer to thumb centre when the drag began
};

}  // namespace SOUI
