#pragma once
// Fonts by description at a scale, and the default font of the UI definition. A description is
// "face:NAME,size:N,bold:1,italic:1,underline:1,strike:1"; missing parts come from the default
// font. Sizes are pixels at scale 100. Faces of the original platform map to packaged fonts.
//
// Threading: user-interface thread.
#include <map>
#include <string>
#include <utility>

#include "platform/kit/render/IRenderFactory.h"

namespace SOUI {

// The default face of the layouts, and the packaged font that stands in for it.
inline constexpr const wchar_t* kDefaultFontFace = L"微软雅黑";
inline constexpr const wchar_t* kDefaultFontStandIn = L"WenQuanYi Micro Hei";
inline constexpr int kDefaultFontSize = 12;

class SFontPool {
 public:
  static SFontPool& Instance();

  void SetDefaultFont(const std::wstring& face, int size);
  const FontDesc& GetDefaultFont() const { return default_; }
  // Parses a description over the default font.
  FontDesc ParseDesc(const std::wstring& desc) const;
  IFont* GetFont(const FontDesc& desc, int scale);
  IFont* GetFont(const std::wstring& desc, int scale) { return GetFont(ParseDesc(desc), scale); }
  // Drops every font made so far (after a language's font settings change).
  void Reset() { fonts_.clear(); }

 private:
  SFontPool();
  FontDesc default_;
  std::map<std::pair<FontDesc, int>, CAutoRefPtr<IFont>> fonts_;
};

}  // namespace SOUI
