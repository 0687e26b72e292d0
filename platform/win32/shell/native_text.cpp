#include "platform/win32/shell/native_text.h"

#include <cstdint>

#include "platform/win32/shell/escaped_bytes.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The length of the well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates, nothing
// above U+10FFFF) and its code point; 0 when none starts there.
int SequenceAt(const std::string& text, size_t at, char32_t& code) {
  const auto lead = static_cast<std::uint8_t>(text[at]);
  int extra = 0;
  std::uint8_t low = 0x80, high = 0xBF;
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + extra >= text.size()) return 0;
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<std::uint8_t>(text[at + k]);
    if (next < low || next > high) return 0;
    code = (code << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  return extra + 1;
}

}  // namespace

std::string NativeFromWide(const std::wstring& text) {
  std::string out;
  out.reserve(text.size());
  for (wchar_t wc : text) {
    auto c = static_cast<char32_t>(wc);
    if (const std::optional<char> byte = ByteOfEscape(c)) {
      out += *byte;
      continue;
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::wstring WideFromNative(const std::string& text) {
  std::wstring out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t code = 0;
    const int length = SequenceAt(text, i, code);
    if (length == 0) {
      out += EscapedByte(static_cast<unsigned char>(text[i]));
      ++i;
      continue;
    }
    out += static_cast<wchar_t>(code);
    i += static_cast<size_t>(length);
  }
  return out;
}
