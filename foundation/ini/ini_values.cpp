#include "foundation/ini/ini_values.h"

#include <cwchar>

#include "foundation/text/text_locale.h"

namespace {

constexpr wchar_t kTrimPasses[] = {L' ', L'\t', L'\r', L'\n'};

}  // namespace

int ParseIntText(const std::wstring& text) {
  const long long value = ParseInt64Text(text);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int>(value);
}

std::int64_t ParseInt64Text(const std::wstring& text) {
  return static_cast<std::int64_t>(wcstoll_l(text.c_str(), nullptr, 10, TextLocale()));
}

double ParseDoubleText(const std::wstring& text) { return wcstod_l(text.c_str(), nullptr, TextLocale()); }

std::vector<std::wstring> SplitListText(std::wstring_view text, std::wstring_view delimiters) {
  std::vector<std::wstring> pieces;
  size_t start = 0;
  size_t found = delimiters.empty() ? std::wstring_view::npos : text.find_first_of(delimiters, start);
  while (found != std::wstring_view::npos) {
    pieces.push_back(TrimListPiece(text.substr(start, found - start)));
    start = found + 1;
    found = text.find_first_of(delimiters, start);
  }
  pieces.push_back(TrimListPiece(text.substr(start)));
  return pieces;
}

std::wstring TrimListPiece(std::wstring_view piece) {
  for (wchar_t c : kTrimPasses) {
    while (!piece.empty() && piece.front() == c) piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == c) piece.remove_suffix(1);
  }
  return std::wstring(piece);
}
