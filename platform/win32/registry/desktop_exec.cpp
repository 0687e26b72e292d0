#include "platform/win32/registry/desktop_exec.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "platform/win32/shell/native_text.h"

namespace {

constexpr std::wstring_view kReservedInExec = L" \t\n\"'\\><~|&;$*?#()`";
constexpr std::wstring_view kEscapedInQuotes = L"\"`$\\";

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

bool IsExistingFile(std::wstring_view path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(NativeFromWide(std::wstring(path)), error);
}

// The C runtime's rules: 2n backslashes before a quote give n and the quote toggles quoting,
// 2n+1 give n and a literal quote; "" inside quotes is a literal quote.
std::vector<std::wstring> SplitArguments(std::wstring_view text) {
  std::vector<std::wstring> arguments;
  size_t i = 0;
  while (true) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i >= text.size()) return arguments;
    std::wstring argument;
    bool quoted = false;
    while (i < text.size() && (quoted || !IsBlank(text[i]))) {
      size_t backslashes = 0;
      while (i < text.size() && text[i] == L'\\') {
        ++backslashes;
        ++i;
      }
      if (i < text.size() && text[i] == L'"') {
        argument.append(backslashes / 2, L'\\');
        if (backslashes % 2 == 1) {
          argument.push_back(L'"');
        } else if (quoted && i + 1 < text.size() && text[i + 1] == L'"') {
          argument.push_back(L'"');
          ++i;
        } else {
          quoted = !quoted;
        }
        ++i;
      } else {
        argument.append(backslashes, L'\\');
        if (i < text.size() && (quoted || !IsBlank(text[i]))) argument.push_back(text[i++]);
      }
    }
    arguments.push_back(std::move(argument));
  }
}

// The program of a trimmed, non-empty command line and where its arguments start.
std::pair<std::wstring, size_t> SplitProgram(std::wstring_view line) {
  if (line.front() == L'"') {
    const size_t close = line.find(L'"', 1);
    if (close == std::wstring_view::npos) return {std::wstring(line.substr(1)), line.size()};
    return {std::wstring(line.substr(1, close - 1)), close + 1};
  }
  // An unquoted program path may hold blanks: the longest leading part that names an existing
  // file is the program, so a shorter planted file ("/opt/My" for "/opt/My Apps/x") never wins.
  for (size_t end = line.size(); end != std::wstring_view::npos && end > 0;
       end = line.find_last_of(L" \t", end - 1)) {
    if (IsExistingFile(line.substr(0, end))) return {std::wstring(line.substr(0, end)), end};
  }
  const size_t end = std::min(line.find_first_of(L" \t"), line.size());
  return {std::wstring(line.substr(0, end)), end};
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(std::wstring_view commandLine) {
  size_t start = 0;
  while (start < commandLine.size() && IsBlank(commandLine[start])) ++start;
  commandLine.remove_prefix(start);
  while (!commandLine.empty() && IsBlank(commandLine.back())) commandLine.remove_suffix(1);
  if (commandLine.empty()) return {};
  const auto [program, programEnd] = SplitProgram(commandLine);
  std::vector<std::wstring> arguments{program};
  for (auto& argument : SplitArguments(commandLine.substr(programEnd))) {
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::wstring DesktopExecFromArguments(const std::vector<std::wstring>& arguments) {
  std::wstring exec;
  for (const std::wstring& argument : arguments) {
    if (!exec.empty()) exec.push_back(L' ');
    const bool quote = argument.empty() || argument.find_first_of(kReservedInExec) != std::wstring::npos;
    if (quote) exec.push_back(L'"');
    for (wchar_t c : argument) {
      if (c == L'%') {
        exec += L"%%";
        continue;
      }
      if (quote && kEscapedInQuotes.find(c) != std::wstring_view::npos) exec.push_back(L'\\');
      exec.push_back(c);
    }
    if (quote) exec.push_back(L'"');
  }
  return exec;
}

std::wstring EscapeDesktopString(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case L'\\': out += L"\\\\"; break;
      case L'\n': out += L"\\n"; break;
      case L'\t': out += L"\\t"; break;
      case L'\r': out += L"\\r"; break;
      case L' ': out += i == 0 ? L"\\s" : L" "; break;
      default: out.push_back(text[i]);
    }
  }
  return out;
}

std::wstring UnescapeDesktopString(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\\' || i + 1 == text.size()) {
      out.push_back(text[i]);
      continue;
    }
    switch (text[++i]) {
      case L's': out.push_back(L' '); break;
      case L'n': out.push_back(L'\n'); break;
      case L't': out.push_back(L'\t'); break;
      case L'r': out.push_back(L'\r'); break;
      default: out.push_back(text[i]);
    }
  }
  return out;
}
