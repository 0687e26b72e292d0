#pragma once
// "progress": a bar showing "value" between "min" and "max", horizontally or "vertical" (filling
// from the bottom), drawn with "bkgndSkin" and "posSkin" (plain colours without them), with the
// percentage as text when "showPercent" is set.
//
// Threading: user-interface thread only.
#include "platform/kit/window/SWindow.h"

namespace SOUI {

class SProgress : public SWindow {
  SOUI_CLASS_NAME_EX(SProgress, SWindow, L"progress", Window)
 public:
  HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading = FALSE) override;
  // The value is kept inside the range.
  void SetValue(int value);
  int GetValue() const { return value_; }
  void SetRange(int min, int max);
  void GetRange(int* min, int* max) const;
  bool IsVertical() const { return vertical_; }

 protected:
  void OnDrawBackground(IRenderTarget* rt) override;
  void OnDrawContent(IRenderTarget* rt) override;
  // The rail the value is drawn along.
  virtual CRect GetRailRect() const { return GetClientRect(); }
  // The part of the rail the value fills.
  CRect FilledRect() const;

  int min_ = 0;
  int max_ = 100;
  int value_ = 0;
  bool vertical_ = false;
  bool showPercent_ = false;
  std::wstring bkgndSkin_;
  std::wstring posSkin_;
};

inline constexpr COLORREF kDefaultRailColor = RGBA(0xE6, 0xE6, 0xE6, 0xFF);
inline constexpr COLORREF kDefaultPosColor = RGBA(0x06, 0xB0, 0x25, 0xFF);

class SObjectFactoryMgr;
void RegisterProgressControls(SObjectFactoryMgr* mgr);

}  // namespace SOUI
