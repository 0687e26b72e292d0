#include "platform/win32/profile/utf16le_text.h"

#include "platform/win32/shell/escaped_bytes.h"

namespace {

constexpr wchar_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
// The stand-ins of bytes that were no UTF-8 travel as the lone units they are.
bool IsReplaced(char32_t c) { return IsSurrogate(c) && !ByteOfEscape(c); }

}  // namespace

std::wstring DecodeUtf16Le(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size() / 2 + 1);
  auto unit = [&](size_t at) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  size_t i = 0;
  while (i + 1 < bytes.size()) {
    const char32_t first = unit(i);
    i += 2;
    if (first >= 0xD800 && first <= 0xDBFF && i + 1 < bytes.size()) {
      const char32_t second = unit(i);
      if (second >= 0xDC00 && second <= 0xDFFF) {
        out.push_back(static_cast<wchar_t>(0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00)));
        i += 2;
        continue;
      }
    }
    out.push_back(IsReplaced(first) ? kReplacement : static_cast<wchar_t>(first));
  }
  if (i < bytes.size()) out.push_back(kReplacement);
  return out;
}

std::string EncodeUtf16Le(std::wstring_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  auto put = [&](char32_t u) {
    out.push_back(static_cast<char>(u & 0xFF));
    out.push_back(static_cast<char>((u >> 8) & 0xFF));
  };
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (IsReplaced(c) || c > kMaxCodePoint) c = kReplacement;
    if (c < 0x10000) {
      put(c);
    } else {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    }
  }
  return out;
}
