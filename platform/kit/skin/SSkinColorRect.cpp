#include "platform/kit/skin/SSkinColorRect.h"

#include <cmath>

namespace SOUI {

SSkinColorRect::SSkinColorRect() {
  for (COLORREF& c : colors_) c = CR_INVALID;
}

HRESULT SSkinColorRect::SetAttribute(const std::wstring& name, const std::wstring& value, BOOL loading) {
  static const wchar_t* const kStates[] = {L"normal", L"hover", L"pushdown", L"disable"};
  std::wstring n = ToLowerW(name);
  for (int i = 0; i < 4; ++i) {
    if (n == kStates[i]) {
      if (!ParseKitColor(value, &colors_[i])) return E_INVALIDARG;
      hasColor_[i] = true;
      return S_OK;
    }
  }
  if (n == L"cornersize") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    if (parts.size() == 1) parts.push_back(parts[0]);
    int x, y;
    if (parts.size() != 2 || !ParseKitInt(parts[0], &x) || !ParseKitInt(parts[1], &y)) return E_INVALIDARG;
    corner_ = CPoint(x, y);
    return S_OK;
  }
  if (n == L"bordercolor") return ParseKitColor(value, &borderColor_) ? S_OK : E_INVALIDARG;
  if (n == L"borderwidth") {
    borderWidth_ = KitIntOr(value, 0);
    return S_OK;
  }
  return ISkinObj::SetAttribute(name, value, loading);
}

void SSkinColorRect::DrawByIndex(IRenderTarget* rt, const RECT& rc, int index, BYTE alpha) {
  if (index < 0 || index > 3 || !hasColor_[index]) index = 0;
  COLORREF c = colors_[index];
  int a = GetAValue(c) * alpha / 255 * alpha_ / 255;
  c = (c & 0x00FFFFFF) | (static_cast<COLORREF>(a) << 24);
  if (corner_.x > 0 || corner_.y > 0) rt->FillRoundRect(rc, corner_, c);
  else rt->FillSolidRect(rc, c);
  if (borderWidth_ > 0 && borderColor_ != CR_INVALID) {
    if (corner_.x > 0 || corner_.y > 0) rt->DrawRoundRect(rc, corner_, borderColor_, borderWidth_);
    else rt->DrawRectangle(rc, borderColor_, borderWidth_);
  }
}

CAutoRefPtr<ISkinObj> SSkinColorRect::Scale(int scale) {
  if (scale == scale_) return CAutoRefPtr<ISkinObj>(this);
  auto* copy = new SSkinColorRect(*this);
  auto px = [&](LONG v) { return static_cast<LONG>(std::lround(v * scale / double(scale_))); };
  copy->corner_ = CPoint(px(corner_.x), px(corner_.y));
  copy->borderWidth_ = borderWidth_ > 0 ? std::max(1L, static_cast<long>(px(borderWidth_))) : 0;
  copy->scale_ = scale;
  return AdoptRef<ISkinObj>(copy);
}

}  // namespace SOUI
