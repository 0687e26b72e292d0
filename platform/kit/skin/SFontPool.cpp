#include "platform/kit/skin/SFontPool.h"

#include <QFont>

#include "platform/kit/core/kit_string.h"

namespace SOUI {

SFontPool::SFontPool() {
  QFont::insertSubstitution(QString::fromWCharArray(kDefaultFontFace), QString::fromWCharArray(kDefaultFontStandIn));
  default_.face = kDefaultFontFace;
  default_.size = kDefaultFontSize;
}

SFontPool& SFontPool::Instance() {
  static SFontPool pool;
  return pool;
}

void SFontPool::SetDefaultFont(const std::wstring& face, int size) {
  if (!face.empty()) default_.face = face;
  if (size > 0) default_.size = size;
  fonts_.clear();
}

FontDesc SFontPool::ParseDesc(const std::wstring& desc) const {
  FontDesc d = default_;
  for (const std::wstring& part : SplitW(desc, L',')) {
    size_t colon = part.find(L':');
    if (colon == std::wstring::npos) continue;
    std::wstring key = ToLowerW(TrimW(part.substr(0, colon)));
    std::wstring value = TrimW(part.substr(colon + 1));
    if (key == L"face") d.face = value;
    else if (key == L"size") d.size = KitIntOr(value, d.size);
    else if (key == L"bold") d.bold = ParseKitBool(value);
    else if (key == L"italic") d.italic = ParseKitBool(value);
    else if (key == L"underline") d.underline = ParseKitBool(value);
    else if (key == L"strike") d.strike = ParseKitBool(value);
  }
  return d;
}

IFont* SFontPool::GetFont(const FontDesc& desc, int scale) {
  auto key = std::make_pair(desc, scale);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  CAutoRefPtr<IFont> font = IRenderFactory::Current()->CreateFont(desc, scale);
  IFont* result = font;
  fonts_.emplace(key, std::move(font));
  return result;
}

}  // namespace SOUI
