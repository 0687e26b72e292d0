#pragma once
// Linux names (of files, folders, devices) are bytes, not necessarily UTF-8. A byte that is no
// part of valid UTF-8 travels in the program's wide text as one code point of U+DC80..U+DCFF (a
// lone low surrogate, which no valid text holds) and becomes the same byte again on its way out,
// so a name read from the system or from a file is given back byte for byte. Pure; thread-safe.
#include <optional>

inline constexpr char32_t kFirstEscapedByte = 0xDC80;
inline constexpr char32_t kLastEscapedByte = 0xDCFF;

// The stand-in of a byte of 0x80 or above that does not decode.
constexpr wchar_t EscapedByte(unsigned char byte) { return static_cast<wchar_t>(0xDC00 + byte); }

// The byte a stand-in stands for; nothing for any other character.
constexpr std::optional<char> ByteOfEscape(char32_t c) {
  if (c < kFirstEscapedByte || c > kLastEscapedByte) return std::nullopt;
  return static_cast<char>(c - 0xDC00);
}
