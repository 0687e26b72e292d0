#include "foundation/system/CRegistryEx.h"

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
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(subKey).c_str(), "CRegistryEx::Key");
  }
}

DWORD CRegistryEx::GetDword(DWORD defaultValue) {
  if (!m_hKey) Throw("Err:hKey is null,%s,%s", OemStr(m_valueName).c_str(), "CRegistryEx::GetDword");
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  const LSTATUS status =
      RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) return defaultValue;
  if (status == static_cast<LSTATUS>(ERROR_MORE_DATA)) {
    const std::wstring text = GetSz();
    return text.empty() ? defaultValue : static_cast<DWORD>(std::wcstol(text.c_str(), nullptr, 10));
  }
  if (status != ERROR_SUCCESS) {
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(m_valueName).c_str(), "CRegistryEx::GetDword");
  }
  if (size != sizeof value) {
    Throw("Err:%d != %d,%s,%s", static_cast<int>(size), static_cast<int>(sizeof value),
          OemStr(m_valueName).c_str(), "CRegistryEx::GetDword");
  }
  return value;
}

std::wstring CRegistryEx::GetSz() {
  if (!m_hKey) Throw("Err:hKey is null,%s,%s", OemStr(m_valueName).c_str(), "CRegistryEx::GetSz");
  DWORD type = 0;
  DWORD size = 0;
  LSTATUS status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, nullptr, &size);
  if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) return L"";
  if (status != ERROR_SUCCESS) {
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(m_valueName).c_str(), "CRegistryEx::GetSz");
  }
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) {
    Throw("Err:type not match(%d),%s,%s", static_cast<int>(type), OemStr(m_valueName).c_str(), "CRegistryEx::GetSz");
  }
  // One character more than the value holds, so an unterminated value still ends in NUL.
  std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
  status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
  if (status != ERROR_SUCCESS) {
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(m_valueName).c_str(), "CRegistryEx::GetSz");
  }
  return std::wstring(text.data());
}

BYTE* CRegistryEx::GetBinary(DWORD* size) {
  if (!m_hKey) Throw("Err:hRegKey is null,%s,%s", OemStr(m_valueName).c_str(), "CRegistryEx::GetBinary");
  DWORD type = 0;
  DWORD needed = 0;
  LSTATUS status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, nullptr, &needed);
  if (status == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) return nullptr;
  if (status != ERROR_SUCCESS) {
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(m_valueName).c_str(), "CRegistryEx::GetBinary");
  }
  if (type != REG_BINARY) {
    Throw("Err:type not match(%d),%s,%s", static_cast<int>(type), OemStr(m_valueName).c_str(),
          "CRegistryEx::GetBinary");
  }
  FreeBuffer();
  m_buffer = std::make_unique<BYTE[]>(needed + 1);
  status = RegQueryValueExW(m_hKey, m_valueName.c_str(), nullptr, &type, m_buffer.get(), &needed);
  if (status != ERROR_SUCCESS) {
    FreeBuffer();
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(m_valueName).c_str(), "CRegistryEx::GetBinary");
  }
  if (size) *size = needed;
  return m_buffer.get();
}

int CRegistryEx::SetRegData(const BYTE* data, DWORD size, DWORD type) {
  const LSTATUS status = RegSetValueExW(m_hKey, m_valueName.c_str(), 0, type, data, size);
  if (status != ERROR_SUCCESS) {
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(m_valueName).c_str(), "CRegistryEx::SetRegData");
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
  if (!key) Throw("Err:hKey ==NULL,%s", name);
  const LSTATUS status = remove(key, subKey.c_str());
  if (status != ERROR_SUCCESS && status != static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND)) {
    Throw("Err:%d,%s,%s", static_cast<int>(status), OemStr(subKey).c_str(), name);
  }
  return status;
}

}  // namespace

LSTATUS CRegistryEx::DelSubHKey(const std::wstring& subKey) { return DelSubHKey(m_hKey, subKey); }

LSTATUS CRegistryEx::DelSubHKey(HKEY key, const std::wstring& subKey) {
  return CheckedDelete(key, subKey, SHDeleteEmptyKeyW, "CRegistryEx::DelSubHKey");
}

LSTATUS CRegistryEx::DelSubHKeyRecurse(const std::wstring& subKey) {
  return CheckedDelete(m_hKey, subKey, SHDeleteKeyW, "CRegistryEx::DelSubHKeyRecurse");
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
