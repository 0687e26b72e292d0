#pragma once
// Small text and byte helpers of the media classes. Stateless; any thread.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

// Pieces of `text` between the characters of `delimiters` ("," in every use); empty text gives
// none, text without a delimiter gives itself.
std::vector<std::wstring> MCSplitWString(const std::wstring& text, const std::wstring& delimiters);

// "1.50 KB" style: B, KB, MB or GB with two decimals; empty for a negative count.
std::wstring FormatSizeText(std::int64_t bytes);

// True for empty or pure ASCII text and for text that is not well-formed UTF-8 (lead bytes
// 0xC0-0xFD opening 1 to 5 continuation bytes 0x80-0xBF).
bool IsAsciiOrNotUtf8(const std::string& text);

// Mode passed to ReadUInt32BE for the machine's own byte order.
inline constexpr int kReadNativeOrder = -1;
// The four bytes at `bytes` as big-endian, or in native order for kReadNativeOrder; 0 for null.
std::uint32_t ReadUInt32BE(const std::uint8_t* bytes, int mode);

// Index of the last `c`, -1 when absent.
int FindLastChar(const std::string& text, char c);
int FindLastChar(const char* buffer, std::size_t length, char c);

// A new char[4] holding `c` and three zeros; the caller deletes it with delete[].
char* MCCharToText(char c);

// Writes fn(c) for every character of [first, last) to `out`; returns the end of the output.
template <typename In, typename Out, typename Fn>
Out TransformChars(In first, In last, Out out, Fn fn) {
  using Char = typename std::iterator_traits<In>::value_type;
  for (; first != last; ++first, ++out) *out = static_cast<Char>(fn(*first));
  return out;
}
