#include "foundation/paths/path_folders.h"

#include "foundation/paths/path_text.h"
#include "platform/win32/folders/shell_folders.h"
#include "platform/win32/shell/files.h"

namespace {
constexpr DWORD kCurrentDirBuffer = 2048;
}

bool GetModuleFilePath(std::wstring& out) {
  out.clear();
  wchar_t buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  out = buffer;
  return true;
}

bool GetModuleDir(std::wstring& out) {
  std::wstring path;
  out.clear();
  if (!GetModuleFilePath(path)) return false;
  const size_t slash = path.find_last_of(L'/');
  if (slash == std::wstring::npos) return false;
  out = path.substr(0, slash);
  EnsureTrailingSeparator(out);
  return true;
}

bool GetCurrentDir(std::wstring& out) {
  out.clear();
  wchar_t buffer[kCurrentDirBuffer] = {};
  const DWORD n = GetCurrentDirectoryW(kCurrentDirBuffer, buffer);
  if (n == 0 || n >= kCurrentDirBuffer) return false;
  out = buffer;
  AppendSlash(out);
  return true;
}

bool GetSystemDir(std::wstring& out) {
  out.clear();
  wchar_t buffer[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(buffer, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return false;
  out = buffer;
  AppendSlash(out);
  return true;
}

std::wstring GetTempDir() {
  wchar_t temp[MAX_PATH] = {};
  DWORD n = GetTempPathW(MAX_PATH, temp);
  if (n == 0 || n >= MAX_PATH) return L"";
  wchar_t longPath[MAX_PATH] = {};
  n = GetLongPathNameW(temp, longPath, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return L"";
  std::wstring out = longPath;
  NormalizePath(out);
  return out;
}

std::wstring GetLocalAppDataDir() {
  wchar_t folder[kShellPathChars] = {};
  if (!SHGetSpecialFolderPathW(nullptr, folder, CSIDL_LOCAL_APPDATA, FALSE)) return L"";
  std::wstring out = folder;
  EnsureTrailingSeparator(out);
  return out;
}
