#include "platform/win32/process/win_exec.h"

#include "platform/win32/process/process.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"

namespace {

// What a successful start answers: any value above 31.
constexpr UINT kStarted = 33;

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
  std::vector<std::wstring> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    std::wstring word;
    bool quoted = false;
    for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
      if (line[i] == L'"')
        quoted = !quoted;
      else
        word += line[i];
    }
    words.push_back(std::move(word));
  }
  return words;
}

UINT WinExec(const char* commandLine, UINT show) {
  std::vector<std::wstring> words = SplitCommandLine(WideFromNative(commandLine ? commandLine : ""));
  if (words.empty()) return 0;
  const std::wstring program = words.front();
  words.erase(words.begin());
  STARTUPINFOW startup{sizeof(STARTUPINFOW), STARTF_USESHOWWINDOW, static_cast<WORD>(show), nullptr, nullptr, nullptr};
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), words, FALSE, 0, nullptr, &startup, &process))
    return GetLastError() == ERROR_FILE_NOT_FOUND ? ERROR_FILE_NOT_FOUND : 0;
  CloseHandle(process.hProcess);
  return kStarted;
}
