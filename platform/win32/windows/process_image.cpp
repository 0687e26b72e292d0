#include "platform/win32/windows/process_image.h"

#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/win32/shell/native_text.h"

namespace {

constexpr size_t kLinkBuffer = 4096;

std::string ProcFolder(DWORD pid) { return "/proc/" + std::to_string(pid); }

}  // namespace

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

DWORD GetModuleFileNameExW(HANDLE process, HMODULE, LPWSTR fileName, DWORD size) {
  if (!fileName || size == 0) return 0;
  fileName[0] = 0;
  const DWORD pid = ProcessIdOfHandle(process);
  if (pid == 0) return 0;
  char link[kLinkBuffer];
  const ssize_t n = readlink((ProcFolder(pid) + "/exe").c_str(), link, sizeof(link));
  if (n <= 0 || static_cast<size_t>(n) >= sizeof(link)) return 0;
  const std::wstring path = WideFromNative(std::string(link, static_cast<size_t>(n)));
  const size_t copied = std::min<size_t>(path.size(), size - 1);
  std::wmemcpy(fileName, path.c_str(), copied);
  fileName[copied] = 0;
  return static_cast<DWORD>(copied);
}
