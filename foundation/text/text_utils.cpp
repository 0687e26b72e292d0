#include "foundation/text/text_utils.h"

#include <wctype.h>

#include <random>

#include "foundation/text/text_convert.h"
#include "foundation/text/text_locale.h"

namespace {

constexpr wchar_t kWhiteSpaceSteps[] = L" \t\r\n";
constexpr wchar_t kWhiteSpaceChars[] = L"\n\r \t";

}  // namespace

std::wstring TrimChars(std::wstring_view text, std::wstring_view set) {
  if (text.empty() || set.empty()) return std::wstring(text);
  const size_t first = text.find_first_not_of(set);
  if (first == std::wstring_view::npos) return {};
  const size_t last = text.find_last_not_of(set);
  return std::wstring(text.substr(first, last - first + 1));
}

std::wstring TrimWhiteSpace(std::wstring_view text) {
  std::wstring result(text);
  for (const wchar_t c : std::wstring_view(kWhiteSpaceSteps)) result = TrimChars(result, std::wstring_view(&c, 1));
  return result;
}

std::string TrimCharsA(std::string_view text, std::string_view set) {
  return OemStr(TrimChars(AnsiToWideStr(text), AnsiToWideStr(set)));
}

std::string TrimWhiteSpaceA(std::string_view text) { return OemStr(TrimWhiteSpace(AnsiToWideStr(text))); }

void SplitText(std::wstring_view text, std::wstring_view separators, std::vector<std::wstring>& out,
               bool trimEach) {
  const size_t step = separators.empty() ? 1 : separators.size();
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t found = text.find_first_of(separators, pos);
    if (found == std::wstring_view::npos) {
      if (pos < text.size()) out.push_back(trimEach ? TrimWhiteSpace(text.substr(pos)) : std::wstring(text.substr(pos)));
      return;
    }
    std::wstring piece(text.substr(pos, found - pos));
    out.push_back(trimEach ? TrimWhiteSpace(piece) : std::move(piece));
    pos = found + step;
  }
}

void SplitByLength(std::wstring_view text, std::size_t length, std::vector<std::wstring>& out) {
  if (length == 0 || text.size() < length) {
    out.emplace_back(text);
    return;
  }
  for (size_t pos = 0; pos < text.size(); pos += length) out.emplace_back(text.substr(pos, length));
}

std::wstring ReplaceFirst(std::wstring_view text, std::wstring_view what, std::wstring_view with) {
  std::wstring result(text);
  if (what.empty()) return result;
  const size_t pos = result.find(what);
  if (pos != std::wstring::npos) result.replace(pos, what.size(), with);
  return result;
}

void ReplaceAll(std::wstring& text, std::wstring_view what, std::wstring_view with) {
  if (what.empty()) return;
  for (size_t pos = text.find(what); pos != std::wstring::npos; pos = text.find(what, pos + with.size()))
    text.replace(pos, what.size(), with);
}

void ReplaceAllRepeated(std::wstring& text, std::wstring_view what, std::wstring_view with) {
  if (what.empty()) return;
  // A replacement holding the searched text would never run out of occurrences.
  if (with.find(what) != std::wstring_view::npos) {
    ReplaceAll(text, what, with);
    return;
  }
  for (size_t pos = text.find(what); pos != std::wstring::npos; pos = text.find(what))
    text.replace(pos, what.size(), with);
}

std::wstring ChangeCase(std::wstring_view text, bool lower) {
  std::wstring result(text);
  for (wchar_t& c : result) c = static_cast<wchar_t>(lower ? towlower_l(c, TextLocale()) : towupper_l(c, TextLocale()));
  return result;
}

std::string ChangeCaseA(std::string_view text, bool lower) {
  return OemStr(ChangeCase(AnsiToWideStr(text), lower));
}

bool ContainsWhiteSpace(std::wstring_view text) {
  return text.find_first_of(kWhiteSpaceChars) != std::wstring_view::npos;
}

std::wstring RandomText(int count) {
  std::random_device device;
  std::wstring result;
  for (int i = 0; i < count; ++i) {
    switch (device() % 3) {
      case 0: result.push_back(static_cast<wchar_t>(L'A' + device() % 26)); break;
      case 1: result.push_back(static_cast<wchar_t>(L'a' + device() % 26)); break;
      default: result.push_back(static_cast<wchar_t>(L'0' + device() % 10)); break;
    }
  }
  return result;
}

std::string RandomTextA(int count) { return OemStr(RandomText(count)); }
