#include "platform/kit/layout/SLayoutParam.h"

#include <cwchar>

#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {

bool ParsePosItem(std::wstring text, PosItem* item) {
  text = TrimW(text);
  if (text.empty()) return false;
  item->type = PosItem::Begin;
  switch (text[0]) {
    case L'|': item->type = PosItem::Center; text.erase(0, 1); break;
    case L'[': item->type = PosItem::PrevNear; text.erase(0, 1); break;
    case L']': item->type = PosItem::PrevFar; text.erase(0, 1); break;
    case L'@': item->type = PosItem::Size; text.erase(0, 1); break;
    case L'%': item->type = PosItem::Percent; text.erase(0, 1); break;
    case L'-': item->type = PosItem::End; text.erase(0, 1); break;
    default: break;
  }
  if (!text.empty() && text.back() == L'%') {
    item->type = PosItem::Percent;
    text.pop_back();
  }
  bool negative = false;
  // Offsets from the centre and from siblings may be negative ("|-50", "[-5").
  if (!text.empty() && text[0] == L'-' && item->type != PosItem::Begin && item->type != PosItem::End) {
    negative = true;
    text.erase(0, 1);
  }
  if (!item->value.parseString(text) || !item->value.isSpecified()) return false;
  if (negative) item->value.fSize = -item->value.fSize;
  return true;
}

bool ParseExtend(const std::wstring& value, SLayoutSize out[4]) {
  std::vector<std::wstring> parts = SplitW(value, L',');
  if (parts.size() == 1) parts.assign(4, parts[0]);
  if (parts.size() != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!out[i].parseString(parts[i])) return false;
  return true;
}

}  // namespace

int ParseGravity(const std::wstring& value) {
  std::wstring v = ToLowerW(TrimW(value));
  if (v == L"left" || v == L"top") return G_Left;
  if (v == L"center") return G_Center;
  if (v == L"right" || v == L"bottom") return G_Right;
  return G_Undefined;
}

HRESULT SLayoutParam::SetAttribute(const std::wstring& name, const std::wstring& value) {
  std::wstring n = ToLowerW(name);
  if (n == L"pos") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    if (parts.size() != 2 && parts.size() != 4) return E_INVALIDARG;
    PosItem items[4];
    for (size_t i = 0; i < parts.size(); ++i)
      if (!ParsePosItem(parts[i], &items[i])) return E_INVALIDARG;
    for (size_t i = 0; i < parts.size(); ++i) pos[i] = items[i];
    posCount = static_cast<int>(parts.size());
    return S_OK;
  }
  if (n == L"size") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    SLayoutSize w, h;
    if (parts.size() != 2 || !w.parseString(parts[0]) || !h.parseString(parts[1])) return E_INVALIDARG;
    width = w;
    height = h;
    return S_OK;
  }
  if (n == L"width" || n == L"height") {
    SLayoutSize s;
    if (!s.parseString(value)) return E_INVALIDARG;
    (n == L"width" ? width : height) = s;
    return S_OK;
  }
  if (n == L"offset") {
    std::vector<std::wstring> parts = SplitW(value, L',');
    if (parts.size() != 2) return E_INVALIDARG;
    offsetX = std::wcstof(parts[0].c_str(), nullptr);
    offsetY = std::wcstof(parts[1].c_str(), nullptr);
    return S_OK;
  }
  if (n == L"weight") {
    weight = std::wcstof(value.c_str(), nullptr);
    return S_OK;
  }
  if (n == L"layout_gravity") {
    layoutGravity = ParseGravity(value);
    return S_OK;
  }
  if (n == L"extend") return ParseExtend(value, extend) ? S_OK : E_INVALIDARG;
  static const wchar_t* const kExtendSides[] = {L"extend_left", L"extend_top", L"extend_right", L"extend_bottom"};
  for (int i = 0; i < 4; ++i) {
    if (n == kExtendSides[i]) return extend[i].parseString(value) ? S_OK : E_INVALIDARG;
  }
  if (n == L"display") {
    display = ParseKitBool(value);
    return S_OK;
  }
  return E_NOTIMPL;
}

}  // namespace SOUI
