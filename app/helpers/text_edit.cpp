#include "app/helpers/text_edit.h"

namespace {

constexpr wchar_t kCaseDistance = L'a' - L'A';

}  // namespace

void ToUpperAscii(std::wstring& text) {
  for (wchar_t& c : text) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - kCaseDistance);
  }
}

void ToLowerAscii(std::wstring& text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + kCaseDistance);
  }
}

bool StripQuotes(std::wstring& text) {
  if (text.empty()) return false;
  const size_t lastQuote = text.rfind(L'"');
  if (lastQuote == std::wstring::npos) return false;
  text.erase(lastQuote);
  if (!text.empty()) text.erase(0, 1);
  return !text.empty();
}
