#include "platform/kit/controls/basic/SProgress.h"

#include <algorithm>

#include "platform/kit/controls/basic/SSliderBar.h"
#include "platform/kit/core/SObjectFactoryMgr.h"

namespace SOUI {

HRESULT SProgress::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  std::wstring n = ToLowerW(name);
  if (n == L"min") min_ = KitIntOr(value, 0);
  else if (n == L"max") max_ = KitIntOr(value, 100);
  else if (n == L"value") value_ = KitIntOr(value, 0);
  else if (n == L"vertical") vertical_ = ParseKitBool(value);
  else if (n == L"showpercent") showPercent_ = ParseKitBool(value);
  else if (n == L"bkgndskin") bkgndSkin_ = value;
  else if (n == L"posskin") posSkin_ = value;
  else return SWindow::SetAttribute(name, value, loading);
  if (max_ < min_) max_ = min_;
  value_ = std::clamp(value_, min_, max_);
  if (!loading) Invalidate();
  return S_FALSE;
}

void SProgress::SetValue(int value) {
  value = std::clamp(value, min_, max_);
  if (value == value_) return;
  value_ = value;
  Invalidate();
}

void SProgress::SetRange(int min, int max) {
  min_ = min;
  max_ = std::max(min, max);
  value_ = std::clamp(value_, min_, max_);
  Invalidate();
}

void SProgress::GetRange(int* min, int* max) const {
  if (min) *min = min_;
  if (max) *max = max_;
}

CRect SProgress::FilledRect() const {
  CRect rail = GetRailRect();
  if (max_ == min_) return CRect(rail.left, rail.top, rail.left, rail.bottom);
  double ratio = static_cast<double>(value_ - min_) / (max_ - min_);
  if (vertical_) {
    int h = static_cast<int>(rail.Height() * ratio + 0.5);
    return CRect(rail.left, rail.bottom - h, rail.right, rail.bottom);
  }
  int w = static_cast<int>(rail.Width() * ratio + 0.5);
  return CRect(rail.left, rail.top, rail.left + w, rail.bottom);
}

void SProgress::OnDrawBackground(IRenderTarget* rt) {
  if (GetStyle().crBkgnd != CR_INVALID) rt->FillSolidRect(GetWindowRect(), GetStyle().crBkgnd);
  CRect rail = GetRailRect();
  if (ISkinObj* skin = NamedSkin(bkgndSkin_)) skin->DrawByIndex(rt, rail, 0);
  else rt->FillSolidRect(rail, kDefaultRailColor);
}

void SProgress::OnDrawContent(IRenderTarget* rt) {
  CRect filled = FilledRect();
  if (!filled.IsRectEmpty()) {
    if (ISkinObj* skin = NamedSkin(posSkin_)) skin->DrawByIndex(rt, filled, 0);
    else rt->FillSolidRect(filled, kDefaultPosColor);
  }
  if (showPercent_ && max_ > min_) {
    std::wstring text = std::to_wstring((value_ - min_) * 100 / (max_ - min_)) + L"%";
    CRect rc = GetClientRect();
    rt->DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

void RegisterProgressControls(SObjectFactoryMgr* mgr) {
  mgr->TplRegisterFactory<SProgress>();
  mgr->TplRegisterFactory<SSliderBar>();
}

}  // namespace SOUI
