#include "platform/kit/core/kit_string.h"

#include <QString>

#include <cwctype>

namespace SOUI {

std::wstring Utf8ToW(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdWString();
}

std::string WToUtf8(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())).toUtf8().toStdString();
}

std::wstring ToLowerW(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdWString();
}

std::wstring ToUpperW(std::wstring_view text) {
  return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdWString();
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b) {
  return a.size() == b.size() && ToLowerW(a) == ToLowerW(b);
}

bool ParseKitBool(std::wstring_view value) {
  return !(value == L"0" || EqualNoCase(value, L"false"));
}

bool ParseKitInt(std::wstring_view value, int* out) {
  std::wstring text = TrimW(value);
  if (text.empty()) return false;
  bool negative = false;
  size_t pos = 0;
  if (text[0] == L'-' || text[0] == L'+') {
    negative = text[0] == L'-';
    pos = 1;
  }
  int base = 10;
  if (text.size() > pos + 1 && text[pos] == L'0' && (text[pos + 1] == L'x' || text[pos + 1] == L'X')) {
    base = 16;
    pos += 2;
  }
  if (pos >= text.size()) return false;
  long long v = 0;
  for (; pos < text.size(); ++pos) {
    wchar_t c = text[pos];
    int digit;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    else return false;
    v = v * base + digit;
    if (v > 0xFFFFFFFFLL) return false;
  }
  *out = static_cast<int>(negative ? -v : v);
  return true;
}

int KitIntOr(std::wstring_view value, int fallback) {
  int v;
  return ParseKitInt(value, &v) ? v : fallback;
}

std::vector<std::wstring> SplitW(std::wstring_view text, wchar_t sep) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.emplace_back(text.substr(start, at == std::wstring_view::npos ? std::wstring_view::npos : at - start));
    if (at == std::wstring_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::wstring TrimW(std::wstring_view text) {
  size_t b = 0, e = text.size();
  while (b < e && iswspace(text[b])) ++b;
  while (e > b && iswspace(text[e - 1])) --e;
  return std::wstring(text.substr(b, e - b));
}

std::pair<std::wstring, std::wstring> SplitResName(std::wstring_view address) {
  size_t colon = address.find(L':');
  if (colon == std::wstring_view::npos) return {std::wstring(), std::wstring(address)};
  return {std::wstring(address.substr(0, colon)), std::wstring(address.substr(colon + 1))};
}

}  // namespace SOUI
