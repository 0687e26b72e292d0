#include "platform/kit/window/SwndStyle.h"

#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {

bool ParseRect4(const std::wstring& value, SLayoutSize out[4]) {
  std::vector<std::wstring> parts = SplitW(value, L',');
  if (parts.size() == 1) parts.assign(4, parts[0]);
  if (parts.size() == 2) parts = {parts[0], parts[1], parts[0], parts[1]};
  if (parts.size() != 4) return false;
  SLayoutSize v[4];
  for (int i = 0; i < 4; ++i)
    if (!v[i].parseString(parts[i]) || !v[i].isSpecified()) return false;
  for (int i = 0; i < 4; ++i) out[i] = v[i];
  return true;
}

CRect ToPixels(const SLayoutSize s[4], int scale) {
  return CRect(s[0].toPixelSize(scale), s[1].toPixelSize(scale), s[2].toPixelSize(scale), s[3].toPixelSize(scale));
}

}  // namespace

SwndStyle::SwndStyle() {
  crText[0] = RGBA(0, 0, 0, 255);
  for (int i = 1; i < 4; ++i) crText[i] = CR_INVALID;
}

HRESULT SwndStyle::SetAttribute(const std::wstring& name, const std::wstring& value) {
  std::wstring n = ToLowerW(name);
  static const wchar_t* const kTextColors[] = {L"colortext", L"colortexthover", L"colortextpush", L"colortextdisable"};
  for (int i = 0; i < 4; ++i) {
    if (n == kTextColors[i]) return ParseKitColor(value, &crText[i]) ? S_FALSE : E_INVALIDARG;
  }
  if (n == L"colorbkgnd") return ParseKitColor(value, &crBkgnd) ? S_FALSE : E_INVALIDARG;
  if (n == L"colorborder") return ParseKitColor(value, &crBorder) ? S_FALSE : E_INVALIDARG;
  if (n == L"font") {
    font = value;
    return S_OK;
  }
  if (n == L"align") {
    std::wstring v = ToLowerW(value);
    align = v == L"center" ? DT_CENTER : v == L"right" ? DT_RIGHT : DT_LEFT;
    return S_FALSE;
  }
  if (n == L"valign") {
    std::wstring v = ToLowerW(value);
    valign = v == L"top" ? DT_TOP : v == L"bottom" ? DT_BOTTOM : DT_VCENTER;
    return S_FALSE;
  }
  if (n == L"multilines" || n == L"multiline") {
    multiLines = ParseKitBool(value);
    return S_OK;
  }
  if (n == L"wordbreak") {
    wordBreak = ParseKitBool(value);
    return S_OK;
  }
  if (n == L"dotted" || n == L"ellipsis") {
    ellipsis = ParseKitBool(value);
    return S_FALSE;
  }
  if (n == L"interheight") {
    interHeight = KitIntOr(value, 0);
    return S_OK;
  }
  if (n == L"margin" || n == L"margin-x" || n == L"margin-y") return ParseRect4(value, margin) ? S_OK : E_INVALIDARG;
  if (n == L"padding" || n == L"inset") return ParseRect4(value, padding) ? S_OK : E_INVALIDARG;
  if (n == L"alpha") {
    alpha = static_cast<BYTE>(KitIntOr(value, 255));
    return S_FALSE;
  }
  if (n == L"round") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    if (parts.size() == 1) parts.push_back(parts[0]);
    int x, y;
    if (parts.size() != 2 || !ParseKitInt(parts[0], &x) || !ParseKitInt(parts[1], &y)) return E_INVALIDARG;
    round = CPoint(x, y);
    return S_FALSE;
  }
  if (n == L"cursor") {
    cursor = value;
    return S_FALSE;
  }
  return E_NOTIMPL;
}

COLORREF SwndStyle::GetTextColor(int stateIndex) const {
  if (stateIndex < 0 || stateIndex > 3 || crText[stateIndex] == CR_INVALID) return crText[0];
  return crText[stateIndex];
}

UINT SwndStyle::GetTextAlign() const {
  UINT format = align | DT_NOPREFIX;
  if (multiLines) format |= DT_WORDBREAK;
  else format |= DT_SINGLELINE | valign;
  if (wordBreak) format |= DT_WORDBREAK;
  if (ellipsis) format |= DT_END_ELLIPSIS;
  return format;
}

CRect SwndStyle::GetMargin(int scale) const { return ToPixels(margin, scale); }
CRect SwndStyle::GetPadding(int scale) const { return ToPixels(padding, scale); }

}  // namespace SOUI
