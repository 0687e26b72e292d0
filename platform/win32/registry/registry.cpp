#include "platform/win32/registry/registry.h"

#include <array>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/win32/shell/native_text.h"
#include "platform/win32/profile/text_fold.h"
#include "platform/win32/registry/RegistryStore.h"
#include "platform/win32/registry/autostart_entries.h"
#include "platform/win32/registry/os_release.h"
#include "platform/win32/registry/system_version.h"

namespace {

constexpr std::wstring_view kRunKey = L"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::wstring_view kNtVersionKey = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr REGSAM kWriteAccess = KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

struct Root {
  HKEY handle;
  std::wstring_view name;
};
const std::array<Root, 2> kRoots = {{{HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
                                     {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"}}};

struct OpenKey {
  std::wstring path;
  REGSAM access;
};

// Open handles and the store file are shared by every thread of the process.
struct RegistryState {
  std::mutex mutex;
  std::unordered_map<ULONG_PTR, OpenKey> handles;
  ULONG_PTR nextHandle = 0x1000;
};

RegistryState& State() {
  static RegistryState state;
  return state;
}

std::optional<OpenKey> Resolve(HKEY key) {
  for (const Root& root : kRoots) {
    if (root.handle == key) return OpenKey{std::wstring(root.name), KEY_ALL_ACCESS};
  }
  const auto found = State().handles.find(reinterpret_cast<ULONG_PTR>(key));
  if (found == State().handles.end()) return std::nullopt;
  return found->second;
}

// The parent's path joined with a sub key; separators at either end and doubled ones are dropped.
std::wstring Join(const std::wstring& base, LPCWSTR subKey) {
  std::wstring path = base;
  if (!subKey) return path;
  std::wstring_view rest(subKey);
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find(L'\\', start);
    if (end == std::wstring_view::npos) end = rest.size();
    if (end > start) path += L"\\" + std::wstring(rest.substr(start, end - start));
    start = end + 1;
  }
  return path;
}

bool IsAtOrAbove(std::wstring_view path, std::wstring_view key) {
  if (path.size() > key.size()) return false;
  return EqualsNoCase(path, key.substr(0, path.size())) &&
         (path.size() == key.size() || key[path.size()] == L'\\');
}

// The roots and the keys down to the two system keys are always there and cannot be deleted.
bool IsBuiltIn(std::wstring_view path) {
  return IsAtOrAbove(path, kRunKey) || IsAtOrAbove(path, kNtVersionKey);
}

bool KeyExists(const std::wstring& path) {
  return IsBuiltIn(path) || RegistryStore::Load(RegistryStore::DefaultFile()).HasKey(path);
}

std::string StringData(std::wstring_view text) {
  std::string data(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  data.append(sizeof(wchar_t), '\0');
  return data;
}

std::wstring TextOf(const BYTE* data, DWORD size) {
  std::wstring text(size / sizeof(wchar_t), L'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(wchar_t));
  return text.substr(0, text.find(L'\0'));
}

std::optional<RegistryValue> NtVersionValue(std::wstring_view name) {
  auto text = [&](std::string value) -> std::optional<RegistryValue> {
    if (value.empty()) return std::nullopt;
    return RegistryValue{std::wstring(name), REG_SZ, StringData(WideFromNative(value))};
  };
  OSVERSIONINFOEXW version{};
  version.dwOSVersionInfoSize = sizeof version;
  RtlGetVersion(&version);
  if (EqualsNoCase(name, L"ProductName")) {
    std::string product = OsReleaseField("PRETTY_NAME");
    return text(product.empty() ? OsReleaseField("NAME") : product);
  }
  if (EqualsNoCase(name, L"EditionID")) return text(OsReleaseField("VARIANT"));
  if (EqualsNoCase(name, L"DisplayVersion")) return text(OsReleaseField("VERSION_ID"));
  if (EqualsNoCase(name, L"CurrentBuild") || EqualsNoCase(name, L"CurrentBuildNumber")) {
    return text(std::to_string(version.dwBuildNumber));
  }
  if (EqualsNoCase(name, L"UBR")) {
    const DWORD revision = version.wServicePackMajor;
    return RegistryValue{std::wstring(name), REG_DWORD,
                         std::string(reinterpret_cast<const char*>(&revision), sizeof revision)};
  }
  return std::nullopt;
}

std::optional<RegistryValue> ReadValue(const std::wstring& path, std::wstring_view name) {
  if (EqualsNoCase(path, kRunKey)) {
    const auto command = ReadAutostartCommand(name);
    if (!command) return std::nullopt;
    return RegistryValue{std::wstring(name), REG_SZ, StringData(*command)};
  }
  if (EqualsNoCase(path, kNtVersionKey)) return NtVersionValue(name);
  const RegistryStore store = RegistryStore::Load(RegistryStore::DefaultFile());
  const RegistryValue* value = store.FindValue(path, name);
  if (!value) return std::nullopt;
  return *value;
}

LSTATUS FromErrno(int error) { return static_cast<LSTATUS>(Win32ErrorFromErrno(error)); }

// The open key whose values the caller may change, or why it may not.
LSTATUS KeyForChange(HKEY key, OpenKey& open) {
  const auto found = Resolve(key);
  if (!found) return ERROR_INVALID_HANDLE;
  if ((found->access & KEY_SET_VALUE) == 0 || EqualsNoCase(found->path, kNtVersionKey)) {
    return ERROR_ACCESS_DENIED;
  }
  open = *found;
  return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM access, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard lock(State().mutex);
  const auto parent = Resolve(key);
  if (!parent) return ERROR_INVALID_HANDLE;
  const std::wstring path = Join(parent->path, subKey);
  if (!KeyExists(path)) return ERROR_FILE_NOT_FOUND;
  if (EqualsNoCase(path, kNtVersionKey) && (access & kWriteAccess) != 0) return ERROR_ACCESS_DENIED;
  const ULONG_PTR handle = State().nextHandle;
  State().nextHandle += 4;
  State().handles.emplace(handle, OpenKey{path, access});
  *result = reinterpret_cast<HKEY>(handle);
  return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
  std::lock_guard lock(State().mutex);
  for (const Root& root : kRoots) {
    if (root.handle == key) return ERROR_SUCCESS;
  }
  return State().handles.erase(reinterpret_cast<ULONG_PTR>(key)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize) {
  if (data && !dataSize) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(State().mutex);
  const auto open = Resolve(key);
  if (!open) return ERROR_INVALID_HANDLE;
  if ((open->access & KEY_QUERY_VALUE) == 0) return ERROR_ACCESS_DENIED;
  const auto value = ReadValue(open->path, valueName ? valueName : L"");
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  if (!dataSize) return ERROR_SUCCESS;
  const auto size = static_cast<DWORD>(value->data.size());
  const DWORD room = *dataSize;
  *dataSize = size;
  if (!data) return ERROR_SUCCESS;
  if (room < size) return ERROR_MORE_DATA;
  std::memcpy(data, value->data.data(), size);
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data,
                       DWORD dataSize) {
  if (!data && dataSize != 0) return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(State().mutex);
  OpenKey open;
  if (const LSTATUS status = KeyForChange(key, open); status != ERROR_SUCCESS) return status;
  const std::wstring name = valueName ? valueName : L"";
  if (EqualsNoCase(open.path, kRunKey)) {
    // The desktop runs command lines only; other kinds of value have no meaning here.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_PARAMETER;
    return FromErrno(WriteAutostartCommand(name, TextOf(data, dataSize)));
  }
  const std::filesystem::path file = RegistryStore::DefaultFile();
  RegistryStore store = RegistryStore::Load(file);
  store.SetValue(open.path,
                 RegistryValue{name, type, std::string(reinterpret_cast<const char*>(data), dataSize)});
  return store.Save(file) ? ERROR_SUCCESS : FromErrno(errno);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  std::lock_guard lock(State().mutex);
  OpenKey open;
  if (const LSTATUS status = KeyForChange(key, open); status != ERROR_SUCCESS) return status;
  const std::wstring name = valueName ? valueName : L"";
  if (EqualsNoCase(open.path, kRunKey)) return FromErrno(RemoveAutostartCommand(name));
  const std::filesystem::path file = RegistryStore::DefaultFile();
  RegistryStore store = RegistryStore::Load(file);
  if (!store.DeleteValue(open.path, name)) return ERROR_FILE_NOT_FOUND;
  return store.Save(file) ? ERROR_SUCCESS : FromErrno(errno);
}

namespace {

LSTATUS DeleteKey(HKEY key, LPCWSTR subKey, bool onlyWhenEmpty) {
  std::lock_guard lock(State().mutex);
  const auto parent = Resolve(key);
  if (!parent) return ERROR_INVALID_HANDLE;
  const std::wstring path = Join(parent->path, subKey);
  if (IsBuiltIn(path)) return ERROR_ACCESS_DENIED;
  const std::filesystem::path file = RegistryStore::DefaultFile();
  RegistryStore store = RegistryStore::Load(file);
  if (!store.HasKey(path)) return ERROR_FILE_NOT_FOUND;
  if (onlyWhenEmpty && store.HasContent(path)) return ERROR_KEY_HAS_CHILDREN;
  store.DeleteTree(path);
  return store.Save(file) ? ERROR_SUCCESS : FromErrno(errno);
}

}  // namespace

LSTATUS SHDeleteKeyW(HKEY key, LPCWSTR subKey) { return DeleteKey(key, subKey, false); }

LSTATUS SHDeleteEmptyKeyW(HKEY key, LPCWSTR subKey) { return DeleteKey(key, subKey, true); }
