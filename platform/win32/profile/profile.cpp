#include "platform/win32/profile/profile.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/win32/profile/IniDocument.h"
#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/profile/unreadable_files.h"
#include "platform/win32/shell/native_text.h"

namespace {

// Read-modify-write of a file must not interleave with another thread's.
std::mutex& ProfileMutex() {
  static std::mutex mutex;
  return mutex;
}

std::filesystem::path PathOf(LPCWSTR file) { return std::filesystem::path(NativeFromWide(file)); }

IniDocument Load(const std::filesystem::path& path) {
  return IniDocument::Parse(ReadSettingsFile(path).value_or(std::string()));
}

std::wstring WithoutQuotes(std::wstring_view value) {
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::wstring(value);
}

std::optional<std::wstring> ReadValue(LPCWSTR section, LPCWSTR key, LPCWSTR file) {
  if (!section || !key || !file) return std::nullopt;
  std::lock_guard lock(ProfileMutex());
  auto value = Load(PathOf(file)).Find(section, key);
  if (!value) return std::nullopt;
  return WithoutQuotes(*value);
}

// Reads like the system's string-to-integer conversion: decimal, wrapping on overflow.
INT ParseDecimal(const std::wstring& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) negative = text[i++] == L'-';
  unsigned value = 0;
  for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
    value = value * 10u + static_cast<unsigned>(text[i] - L'0');
  }
  return static_cast<INT>(negative ? 0u - value : value);
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                               DWORD size, LPCWSTR file) {
  if (!buffer || size == 0) return 0;
  std::wstring result;
  if (auto value = ReadValue(section, key, file)) {
    result = std::move(*value);
  } else if (defaultValue) {
    result = defaultValue;
    result.erase(result.find_last_not_of(L' ') + 1);
  }
  const size_t copied = std::min<size_t>(result.size(), size - 1);
  std::wmemcpy(buffer, result.data(), copied);
  buffer[copied] = L'\0';
  return static_cast<DWORD>(copied);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR file) {
  const auto value = ReadValue(section, key, file);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  return static_cast<UINT>(ParseDecimal(*value));
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  if (!section || !file) return FALSE;
  const std::filesystem::path path = PathOf(file);
  std::lock_guard lock(ProfileMutex());
  const std::optional<std::string> before = ReadSettingsFile(path);
  // Written from nothing, a file that is there but could not be read would lose all it holds; one
  // whose write failed for a cause that lasts stays as it is, the person having been told.
  if (IsLeftUnwritten(path)) {
    errno = EACCES;
    return FALSE;
  }
  IniDocument document = IniDocument::Parse(before.value_or(std::string()));
  if (!key) {
    document.DeleteSection(section);
  } else if (!value) {
    document.DeleteKey(section, key);
  } else {
    document.Set(section, key, value);
  }
  const std::string after = document.Serialize();
  if (before && *before == after) return TRUE;
  if (!before && after.empty()) return TRUE;  // deleting from a missing file creates nothing
  if (WriteFileAtomically(path, after)) return TRUE;
  const int failure = errno;
  NoteUnwritableSettingsFile(path, std::error_code(failure, std::generic_category()));
  errno = failure;
  return FALSE;
}
