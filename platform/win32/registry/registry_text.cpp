#include "platform/win32/registry/registry_text.h"

#include "platform/win32/shell/native_text.h"

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSurrogate = 0xD800;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr wchar_t kReplacement = 0xFFFD;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string EscapeRegistryText(std::wstring_view text) {
  std::string out;
  for (unsigned char c : NativeFromWide(std::wstring(text))) {
    if (c <= ' ' || c == '%' || c == 0x7F) {
      out += '%';
      out += kHexDigits[c >> 4];
      out += kHexDigits[c & 0xF];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::wstring UnescapeRegistryText(std::string_view text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  std::wstring decoded = WideFromNative(bytes);
  // A damaged file may spell a character that does not exist; it reads as the U+FFFD that saving
  // writes for it, so two keys or names never become one at the next save.
  for (wchar_t& c : decoded) {
    const auto code = static_cast<char32_t>(c);
    if (code > kLastCodePoint || (code >= kFirstSurrogate && code <= kLastSurrogate)) c = kReplacement;
  }
  return decoded;
}

std::string HexOfBytes(std::string_view data) {
  std::string out;
  for (unsigned char c : data) {
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xF];
  }
  return out;
}

bool BytesOfHex(std::string_view hex, std::string& data) {
  if (hex.size() % 2 != 0) return false;
  data.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexValue(hex[i]);
    const int low = HexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    data += static_cast<char>(high * 16 + low);
  }
  return true;
}
