#include "platform/win32/process/shell_execute.h"

#include <sys/stat.h>

#include <cwchar>

#include "platform/win32/process/file_manager_select.h"
#include "platform/win32/process/win_exec.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"

namespace {

constexpr wchar_t kOpenVerb[] = L"open";
constexpr wchar_t kFileOpener[] = L"xdg-open";
constexpr wchar_t kUrlMark[] = L"://";
// The Windows file manager with "/select,<path>" shows that item selected: here the desktop's.
constexpr wchar_t kFileManager[] = L"explorer.exe";
constexpr wchar_t kSelectPrefix[] = L"/select,";
// What a successful start answers: any value above 32.
constexpr LONG_PTR kExecuted = 42;

// The item of a "/select,<path>" request to the file manager; empty for anything else.
std::wstring SelectedItem(const SHELLEXECUTEINFOW& info) {
  if (wcscasecmp(info.lpFile, kFileManager) != 0 || !info.lpArguments || info.lpArguments->size() != 1) return {};
  const std::wstring& argument = info.lpArguments->front();
  if (argument.rfind(kSelectPrefix, 0) != 0) return {};
  return argument.substr(std::wcslen(kSelectPrefix));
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
  if (const std::wstring item = SelectedItem(*info); !item.empty()) {
    if (ShowItemInFileManager(NativeFromWide(item), (info->fMask & SEE_MASK_NOCLOSEPROCESS) ? &info->hProcess : nullptr))
      return TRUE;
    SetLastError(ERROR_FILE_NOT_FOUND);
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
  // Never the file itself, even with an execute bit: on exFAT and NTFS drives every file has one.
  if (!CreateProcessW(kFileOpener, {file}, FALSE, 0, info->lpDirectory, &startup, &process)) return FALSE;
  if (info->fMask & SEE_MASK_NOCLOSEPROCESS) info->hProcess = process.hProcess;
  else CloseHandle(process.hProcess);
  return TRUE;
}

HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show) {
  const std::vector<std::wstring> arguments = SplitCommandLine(parameters ? parameters : L"");
  SHELLEXECUTEINFOW info{sizeof(SHELLEXECUTEINFOW), SEE_MASK_DEFAULT, hwnd, verb, file, &arguments, directory, show,
                         nullptr, nullptr};
  const LONG_PTR result = ShellExecuteExW(&info) ? kExecuted : static_cast<LONG_PTR>(GetLastError());
  return reinterpret_cast<HINSTANCE>(result);
}
