#include "foundation/cmdline/CCmdLineParse.h"

#include <vector>

namespace {

// A key runs to the last '=' of its word but never holds a double quote, so an '=' inside a
// quoted value stays in the value. A quoted value ends at the first double quote that is not
// escaped.
const std::wstring kWordPattern = LR"((/[^\s"]+)\s*=("(?:[^"\\]|\\.)*"|\S*))";
constexpr const wchar_t* kNoWords = L"Err:无法解析命令行参数\r\n%ls";
constexpr const wchar_t* kBadWord = L"Err:参数有异常\r\n%ls";
constexpr size_t kGroupsPerWord = 3;

std::wstring LowerAsciiLetters(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return text;
}

// Reads back the escapes that BuildCmdLine writes inside a quoted value; other backslashes stay.
std::wstring UnescapeQuoted(const std::wstring& value) {
  if (value.size() < 2 || value.front() != L'"') return value;
  std::wstring out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    const bool escape = value[i] == L'\\' && i + 1 < value.size() - 1 &&
                        (value[i + 1] == L'"' || value[i + 1] == L'\\');
    if (escape) ++i;
    out += value[i];
  }
  return out;
}

std::wstring EscapeForQuotes(const std::wstring& value) {
  std::wstring out;
  out.reserve(value.size());
  for (wchar_t c : value) {
    if (c == L'"' || c == L'\\') out += L'\\';
    out += c;
  }
  return out;
}

std::wstring StripOuterQuotes(const std::wstring& value) {
  const size_t first = value.find_first_not_of(L'"');
  if (first == std::wstring::npos) return std::wstring();
  const size_t last = value.find_last_not_of(L'"');
  return value.substr(first, last - first + 1);
}

}  // namespace

CCmdLineParse::CCmdLineParse(int count, const wchar_t* const* args) {
  for (int i = 1; i < count; ++i) {
    if (i > 1) m_cmdLine += L' ';
    if (args[i] != nullptr) m_cmdLine += args[i];
  }
}

bool CCmdLineParse::Parse(const std::wstring& text) {
  m_values.clear();
  std::vector<CRegExW::Groups> words;
  if (!m_regex.fetch(words, kWordPattern, text)) {
    ErrText().Format(kNoWords, text.c_str());
    return false;
  }
  for (const CRegExW::Groups& word : words) {
    if (word.size() != kGroupsPerWord) {
      ErrText().Format(kBadWord, word.empty() ? L"" : word[0].c_str());
      return false;
    }
    m_values[LowerAsciiLetters(word[1])] = UnescapeQuoted(word[2]);
  }
  return true;
}

void CCmdLineParse::SetValue(const std::wstring& key, const std::wstring& value) { m_values[key] = value; }

void CCmdLineParse::BuildCmdLine(std::wstring& out) const {
  std::wstring line;
  for (auto it = m_values.begin(); it != m_values.end(); ++it) {
    if (it != m_values.begin()) line += L' ';
    line += it->first + L"=\"" + EscapeForQuotes(StripOuterQuotes(it->second)) + L"\"";
  }
  out = line;
}
