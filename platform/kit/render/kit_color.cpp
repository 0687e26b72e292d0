#include "platform/kit/render/kit_color.h"

#include <string>

#include "platform/kit/core/kit_string.h"

namespace SOUI {
namespace {

NamedColorResolver g_resolver = nullptr;

bool HexDigits(std::wstring_view s, unsigned* out) {
  unsigned v = 0;
  for (wchar_t c : s) {
    int d;
    if (c >= L'0' && c <= L'9') d = c - L'0';
    else if (c >= L'a' && c <= L'f') d = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') d = c - L'A' + 10;
    else return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  *out = v;
  return true;
}

bool ParseFunction(std::wstring_view text, COLORREF* out) {
  bool withAlpha = text.rfind(L"rgba(", 0) == 0;
  size_t open = text.find(L'(');
  size_t close = text.rfind(L')');
  if (open == std::wstring_view::npos || close == std::wstring_view::npos || close < open) return false;
  std::vector<std::wstring> parts = SplitW(text.substr(open + 1, close - open - 1), L',');
  if (parts.size() != (withAlpha ? 4u : 3u)) return false;
  int v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!ParseKitInt(parts[i], &v[i]) || v[i] < 0 || v[i] > 255) return false;
  }
  *out = RGBA(v[0], v[1], v[2], v[3]);
  return true;
}

}  // namespace

bool ParseKitColor(std::wstring_view raw, COLORREF* out) {
  std::wstring text = TrimW(raw);
  if (text.empty()) return false;
  if (text[0] == L'#') {
    unsigned v;
    std::wstring_view hex = std::wstring_view(text).substr(1);
    if ((hex.size() != 6 && hex.size() != 8) || !HexDigits(hex, &v)) return false;
    unsigned r = (hex.size() == 6 ? v >> 16 : v >> 24) & 0xFF;
    unsigned g = (hex.size() == 6 ? v >> 8 : v >> 16) & 0xFF;
    unsigned b = (hex.size() == 6 ? v : v >> 8) & 0xFF;
    unsigned a = hex.size() == 6 ? 0xFF : v & 0xFF;
    *out = RGBA(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b), static_cast<int>(a));
    return true;
  }
  if (text.rfind(L"rgb", 0) == 0) return ParseFunction(text, out);
  return g_resolver && g_resolver(text, out);
}

void SetNamedColorResolver(NamedColorResolver resolver) { g_resolver = resolver; }

}  // namespace SOUI
