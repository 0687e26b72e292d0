#include "foundation/system/run_at_startup.h"

#include "platform/win32/registry/registry.h"

namespace {

constexpr wchar_t kRunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

}  // namespace

bool IsRunAtStartup(const std::wstring& valueName) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  wchar_t buffer[kRunValueChars] = {};
  DWORD size = sizeof buffer;
  const LSTATUS status =
      RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

bool SetRunAtStartup(bool enable, const std::wstring& valueName, const std::wstring& commandLine) {
  if (valueName.empty()) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kRunKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  LSTATUS status = ERROR_SUCCESS;
  if (enable) {
    const auto size = static_cast<DWORD>((commandLine.size() + 1) * sizeof(wchar_t));
    status = RegSetValueExW(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(commandLine.c_str()), size);
  } else {
    status = RegDeleteValueW(key, valueName.c_str());
    // Nothing to remove is what disabling wants.
    if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) status = ERROR_SUCCESS;
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}
