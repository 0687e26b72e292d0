#pragma once
// The values of one registry key: opened under a root (HKEY_LOCAL_MACHINE unless set otherwise),
// read and written by the current value name. Failures throw std::exception (a std::runtime_error)
// whose message starts with "Err:". The 32/64-bit view flag (on by default) picks the view that
// the key's path names on a 64-bit system.
// Threading: one object is used by one thread at a time.
#include <memory>
#include <string>

#include "platform/win32/registry/registry.h"

class CRegistryEx {
 public:
  CRegistryEx() = default;
  // Opens the sub key when it is not empty (may throw).
  CRegistryEx(const std::wstring& subKey, const std::wstring& valueName);
  CRegistryEx(const CRegistryEx&) = delete;
  CRegistryEx& operator=(const CRegistryEx&) = delete;
  virtual ~CRegistryEx();

  // Opens the sub key under the root for reading and writing, else for reading only.
  void Key(const std::wstring& subKey);
  DWORD GetDword(DWORD defaultValue);
  // A text value whose size is no whole number of characters is damaged and reads as missing.
  std::wstring GetSz();
  // The value's bytes in a buffer the object owns until the next binary read or FreeBuffer; null
  // when the value does not exist.
  BYTE* GetBinary(DWORD* size);

  int SetRegData(const BYTE* data, DWORD size, DWORD type);
  int SetDword(DWORD value);
  int SetBinary(const BYTE* data, DWORD size);
  int SetSz(const std::wstring& text, DWORD type = REG_SZ);
  // False without an opened key or value name; true when the value is gone (or was never there).
  bool DeleteValue();

  // Delete a key below the opened one: only when empty / with everything below it. Return 0 or
  // ERROR_FILE_NOT_FOUND; other results throw.
  LSTATUS DelSubHKey(const std::wstring& subKey);
  LSTATUS DelSubHKeyRecurse(const std::wstring& subKey);
  static LSTATUS DelSubHKey(HKEY key, const std::wstring& subKey);

  void SetRoot(HKEY root);
  void Attach(HKEY key);
  void SetValueName(const std::wstring& name) { m_valueName = name; }
  HKEY GetKey() const { return m_hKey; }
  void Close();
  void FreeBuffer();
  bool GetWow64Flag() const { return m_wow64; }
  void SetWow64Flag(bool on) { m_wow64 = on; }

 private:
  REGSAM ViewFlag(const std::wstring& subKey) const;

  HKEY m_hKey = nullptr;
  HKEY m_hRoot = HKEY_LOCAL_MACHINE;
  std::wstring m_valueName;
  std::unique_ptr<BYTE[]> m_buffer;
  bool m_wow64 = true;
};
