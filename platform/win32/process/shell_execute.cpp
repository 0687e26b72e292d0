#include "platform/win32/process/shell_execute.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>

#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"

namespace {

constexpr wchar_t kOpenVerb[] = L"open";
constexpr wchar_t kDesktopOpener[] = L"xdg-open";
constexpr wchar_t kUrlMark[] = L"://";

bool IsProgramFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) {
  if (!info || !info->lpFile || !*info->lpFile) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->hProcess = nullptr;
  if (info->lpVerb && *info->lpVerb && std::wcscmp(info->lpVerb, kOpenVerb) != 0) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const std::wstring file = info->lpFile;
  const std::string native = NativeFromWide(file);
  const bool url = file.find(kUrlMark) != std::wstring::npos;
  struct stat st{};
  if (!url && ::stat(native.c_str(), &st) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  STARTUPINFOW startup{sizeof(STARTUPINFOW), STARTF_USESHOWWINDOW, static_cast<WORD>(info->nShow), nullptr, nullptr,
                       nullptr};
  PROCESS_INFORMATION process{};
  static const std::vector<std::wstring> kNoArguments;
  const BOOL started = !url && IsProgramFile(native)
                           ? CreateProcessW(file.c_str(), info->lpArguments ? *info->lpArguments : kNoArguments, FALSE,
                                            0, info->lpDirectory, &startup, &process)
                           : CreateProcessW(kDesktopOpener, {file}, FALSE, 0, info->lpDirectory, &startup, &process);
  if (!started) return FALSE;
  if (info->fMask & SEE_MASK_NOCLOSEPROCESS) info->hProcess = process.hProcess;
  else CloseHandle(process.hProcess);
  return TRUE;
}
