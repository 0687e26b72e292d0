#include "platform/fonts/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <set>

#include "platform/win32/shell/native_text.h"

namespace {

constexpr std::size_t kStoredFaceLength = 31;

std::wstring FromUtf8(const FcChar8* text) { return WideFromNative(reinterpret_cast<const char*>(text)); }

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

}  // namespace

std::vector<std::wstring> InstalledFontFamilies() {
  std::set<std::wstring> families;
  Pattern all(FcPatternCreate());
  FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
  if (FcFontSet* fonts = FcFontList(nullptr, all.get(), fields)) {
    for (int i = 0; i < fonts->nfont; ++i) {
      FcChar8* family = nullptr;
      // A font may name its family in several languages; the first name is the one shown.
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) families.insert(FromUtf8(family));
    }
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(fields);
  return {families.begin(), families.end()};
}

std::wstring MatchFontFamily(const std::wstring& face) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(NativeFromWide(face).c_str()));
  // A face that is not installed should at least be shown by a font that has its characters.
  FcCharSet* chars = FcCharSetCreate();
  for (wchar_t c : face) FcCharSetAddChar(chars, static_cast<FcChar32>(c));
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, chars);
  FcCharSetDestroy(chars);
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  FcChar8* family = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch) return {};
  return FromUtf8(family);
}

std::wstring ResolveStoredFace(const std::wstring& face) {
  if (face.size() != kStoredFaceLength) return face;
  const std::vector<std::wstring> families = InstalledFontFamilies();
  if (std::binary_search(families.begin(), families.end(), face)) return face;
  for (const std::wstring& family : families)
    if (family.compare(0, face.size(), face) == 0) return family;
  return face;
}
