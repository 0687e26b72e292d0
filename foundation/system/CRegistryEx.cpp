#include "foundation/system/CRegistryEx.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cwchar>
#include <stdexcept>
#include <vector>

#include "foundation/system/CSysInfo.h"
#include "foundation/text/text_convert.h"
#include "foundation/text/text_utils.h"

namespace {

constexpr REGSAM kReadWriteAccess = 0x2001F;
constexpr wchar_t kWow64Node[] = L"wow6432node";

constexpr char kErrCode[] = "Err:%d,%s,%s";
constexpr char kErrNoKey[] = "Err:hKey is null,%s,%s";
constexpr char kErrNoRegKey[] = "Err:hRegKey is null,%s,%s";
constexpr char kErrType[] = "Err:type not match(%d),%s,%s";
constexpr char kErrSize[] = "Err:%d != %d,%s,%s";
constexpr char kErrNullKey[] = "Err:hKey ==NULL,%s";
constexpr char kOpKey[] = "CRegistryEx::Key";
constexpr char kOpGetDword[] = "CRegistryEx::GetDword";
constexpr char kOpGetSz[] = "CRegistryEx::GetSz";
constexpr char kOpGetBinary[] = "CRegistryEx::GetBinary";
constexpr char kOpSetRegData[] = "CRegistryEx::SetRegData";
constexpr char kOpDelSubHKey[] = "CRegistryEx::DelSubHKey";
constexpr char kOpDelSubHKeyRecurse[] = "CRegistryEx::DelSubHKeyRecurse";

// Narrow message texts; the OEM code page carries the names.
[[noreturn]] void Throw(const char* format, auto... arguments) {
  const int size = std::snprintf(nullptr, 0, format, arguments...);
  std::vector<char> text(static_cast<size_t>(size > 0 ? size : 0) + 1);
  std::snprintf(text.data(), text.size(), format, arguments...);
  throw std::runtime_error(text.data());
}

}  // namespace

CRegistryEx::CRegistryEx(const std::wstring& subKey, const std::wstring& valueName) : m_valueName(valueName) {
  if (!subKey.empty()) Key(subKey);
}

CRegistryEx::~CRegistryEx() { Close(); }

REGSAM CRegistryEx::ViewFlag(const std::wstring& subKey) const {
  if (!m_wow64 || !CSysInfo::Is64BitOs()) return 0;
  return ChangeCase(subKey, true).find(kWow64Node) != std::wstring::npos ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

void CRegistryEx::Key(const std::wstring& subKey) {
  Close();
  const REGSAM view = ViewFlag(subKey);
  LSTATUS status = RegOpenKeyExW(m_hRoot, subKey.c_str(), 0, kReadWriteAccess | view, &m_hKey);
  if (status != ERROR_SUCCESS) status = RegOpenKeyExW(m_hRoot, subKey.c_str(), 0, KEY_READ | view, &m_hKey);
  if (status != ERROR_SUCCESS) {
    m_hKey = nullptr;
    Throw(kErrCode, static_cast<int>(status), OemStr(subKey).c_str(), kOpKey);
  }
}

DWORD CRegistryEx::GetDword(DWORD defaultValue) {
  if (!m_hKey) Throw(kErrNoKey, OemStr(m_valueName).c_str(), kOpGetDword);
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) return defaultValue;
  if (status == static_cast<LSTATUS>(ERROR_MORE_DATA)) {
    const std::wstring text = GetSz();
    if (text.empty()) return defaultValue;
    // As the C runtime's wide-to-int conversion: out-of-range numbers stop at the int limits.
    const long number = std::clamp<long>(std::wcstol(text.c_str(), nullptr, 10), INT_MIN, INT_MAX);
    return static_cast<DWORD>(static_cast<int>(number));
  }
  if (status != ERROR_SUCCESS) {
    Throw(kErrCode, static_cast<int>(status), OemStr(m_valueName).c_str(), kOpGetDword);
  }
  if (size != sizeof value) {
    Throw(kErrSize, static_cast<int>(size), static_cast<int>(sizeof value),
          OemStr(m_valueName).c_str(), kOpGetDword);
  }
  return value;
}

std::wstring CRegistryEx::GetSz() {
  if (!m_hKey) Throw(kErrNoKey, OemStr(m_valueName).c_str(), kOpGetSz);
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, nullptr, &size);
  if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) return L"";
  if (status != ERROR_SUCCESS) {
    Throw(kErrCode, static_cast<int>(status), OemStr(m_valueName).c_str(), kOpGetSz);
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) {
    Throw(kErrType, static_cast<int>(type), OemStr(m_valueName).c_str(), kOpGetSz);
  }
  // Room for every byte of the value, a partial last character included, and one character more
  // that the read never touches, so even a damaged value ends in NUL.
  std::vector<wchar_t> text((size + sizeof(wchar_t) - 1) / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>((text.size() - 1) * sizeof(wchar_t));
  status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  if (status != ERROR_SUCCESS) {
    Throw(kErrCode, static_cast<int>(status), OemStr(m_valueName).c_str(), kOpGetSz);
  }
  // No text of ours has a partial character: such a value is damaged and reads as missing.
  if (size % sizeof(wchar_t) != 0) return L"";
  return std::wstring(text.data());
}

BYTE* CRegistryEx::GetBinary(DWORD* size) {
  if (!m_hKey) Throw(kErrNoRegKey, OemStr(m_valueName).c_str(), kOpGetBinary);
  DWORD type = 0;
  DWORD needed = 0;
  LSTATUS status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, nullptr, &needed);
  if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) return nullptr;
  if (status != ERROR_SUCCESS) {
    Throw(kErrCode, static_cast<int>(status), OemStr(m_valueName).c_str(), kOpGetBinary);
  }
  if (type != REG_BINARY) {
    Throw(kErrType, static_cast<int>(type), OemStr(m_valueName).c_str(),
          kOpGetBinary);
  }
  FreeBuffer();
  m_buffer = std::make_unique<BYTE[]>(needed + 1);
  status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, m_buffer.get(), &needed);
  if (status != ERROR_SUCCESS) {
    FreeBuffer();
    Throw(kErrCode, static_cast<int>(status), OemStr(m_valueName).c_str(), kOpGetBinary);
  }
  if (size) *size = needed;
  return m_buffer.get();
}

int CRegistryEx::SetRegData(const BYTE* data, DWORD size, DWORD type) {
  const LSTATUS status = RegSetValueExW(m_hKey, m_valueName.c_str(), 0, type, data, size);
  if (status != ERROR_SUCCESS) {
    Throw(kErrCode, static_cast<int>(status), OemStr(m_valueName).c_str(), kOpSetRegData);
  }
  return 0;
}

int CRegistryEx::SetDword(DWORD value) {
  return SetRegData(reinterpret_cast<const BYTE*>(&value), sizeof value, REG_DWORD);
}

int CRegistryEx::SetBinary(const BYTE* data, DWORD size) { return SetRegData(data, size, REG_BINARY); }

int CRegistryEx::SetSz(const std::wstring& text, DWORD type) {
  const DWORD size = text.empty() ? 0 : static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return SetRegData(reinterpret_cast<const BYTE*>(text.c_str()), size, type);
}

bool CRegistryEx::DeleteValue() {
  if (!m_hKey || m_valueName.empty()) return false;
  const LSTATUS status = RegDeleteValueW(m_hKey, m_valueName.c_str());
  return status == ERROR_SUCCESS || status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
}

namespace {

LSTATUS CheckedDelete(HKEY key, const std::wstring& subKey, LSTATUS (*remove)(HKEY, LPCWSTR), const char* name) {
  if (!key) Throw(kErrNullKey, name);
  const LSTATUS status = remove(key, subKey.c_str());
  if (status != ERROR_SUCCESS && status != static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) {
    Throw(kErrCode, static_cast<int>(status), OemStr(subKey).c_str(), name);
  }
  return status;
}

}  // namespace

LSTATUS CRegistryEx::DelSubHKey(const std::wstring& subKey) { return DelSubHKey(m_hKey, subKey); }

LSTATUS CRegistryEx::DelSubHKey(HKEY key, const std::wstring& subKey) {
  return CheckedDelete(key, subKey, SHDeleteEmptyKeyW, kOpDelSubHKey);
}

LSTATUS CRegistryEx::DelSubHKeyRecurse(const std::wstring& subKey) {
  return CheckedDelete(m_hKey, subKey, SHDeleteKeyW, kOpDelSubHKeyRecurse);
}

void CRegistryEx::SetRoot(HKEY root) {
  Close();
  m_hRoot = root;
}

void CRegistryEx::Attach(HKEY key) {
  Close();
  m_hKey = key;
}

void CRegistryEx::Close() {
  if (m_hKey) RegCloseKey(m_hKey);
  m_hKey = nullptr;
}

void CRegistryEx::FreeBuffer() { m_buffer.reset(); }
