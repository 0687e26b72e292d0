#include "engine/media/util/mc_strings.h"

#include <algorithm>
#include <cstring>

#include "foundation/text/text_format.h"

namespace {

constexpr const wchar_t* kSizeUnits[] = {L"B", L"KB", L"MB", L"GB"};
constexpr int kLargestSizeUnit = 3;
constexpr double kSizeStep = 1024.0;

// Continuation bytes that follow a UTF-8 lead byte; -1 for a byte that cannot lead.
int ContinuationCount(unsigned char lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC0 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF7) return 3;
  if (lead >= 0xF8 && lead <= 0xFB) return 4;
  if (lead >= 0xFC && lead <= 0xFD) return 5;
  return -1;
}

bool IsContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

}  // namespace

std::vector<std::wstring> MCSplitWString(const std::wstring& text, const std::wstring& delimiters) {
  std::vector<std::wstring> pieces;
  if (text.empty()) return pieces;
  std::wstring rest = text;
  for (auto at = rest.find_first_of(delimiters); at != std::wstring::npos; at = rest.find_first_of(delimiters)) {
    pieces.push_back(rest.substr(0, at));
    rest.erase(0, std::min(rest.size(), at + delimiters.size()));
  }
  pieces.push_back(rest);
  return pieces;
}

std::wstring FormatSizeText(std::int64_t bytes) {
  if (bytes < 0) return {};
  double size = static_cast<double>(bytes);
  int unit = 0;
  while (size >= kSizeStep && unit < kLargestSizeUnit) {
    size /= kSizeStep;
    ++unit;
  }
  return FormatW(L"%.2f %ls", size, kSizeUnits[unit]);
}

bool IsAsciiOrNotUtf8(const std::string& text) {
  bool sawHighByte = false;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int follow = ContinuationCount(lead);
    if (follow < 0) return true;
    if (follow > 0) sawHighByte = true;
    if (i + follow >= text.size()) return true;  // sequence cut off by the end
    for (int k = 1; k <= follow; ++k) {
      if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return true;
    }
    i += follow + 1;
  }
  return !sawHighByte;
}

std::uint32_t ReadUInt32BE(const std::uint8_t* bytes, int mode) {
  if (!bytes) return 0;
  if (mode == kReadNativeOrder) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
  }
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
         std::uint32_t{bytes[3]};
}

int FindLastChar(const std::string& text, char c) { return FindLastChar(text.data(), text.size(), c); }

int FindLastChar(const char* buffer, std::size_t length, char c) {
  if (!buffer) return -1;
  for (std::size_t i = length; i > 0; --i) {
    if (buffer[i - 1] == c) return static_cast<int>(i - 1);
  }
  return -1;
}

char* MCCharToText(char c) { return new char[4]{c, 0, 0, 0}; }
