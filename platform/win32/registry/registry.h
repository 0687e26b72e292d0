#pragma once
// The Windows registry functions the program calls, over a store of our own: a file in the data
// folder (see RegistryStore), rewritten atomically on every change, so values outlive the process.
// Two keys are answered by the system instead:
// - HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Run: each string value is an XDG
//   autostart entry (see autostart_entries.h);
// - HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion: read-only values taken from
//   /etc/os-release and uname (see os_release.h).
// Key paths and value names are compared without regard to case. There is one registry view, so
// the 32/64-bit view flags are accepted and have no effect. Keys are not created by these calls:
// a key exists once the store holds it (or something below it), and the keys above the two system
// keys always exist.
// String data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) is passed as wchar_t characters, as the "W"
// functions take WCHARs on Windows; byte counts count sizeof(wchar_t) per character.
// Thread-safe.
#include "platform/win32/core/types.h"
#include "platform/win32/shell/last_error.h"

struct HKEY__;
using HKEY = HKEY__*;
using PHKEY = HKEY*;
using REGSAM = DWORD;
using LSTATUS = LONG;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Results of the registry functions besides the common error codes of last_error.h.
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_KEY_HAS_CHILDREN = 1020;

// Opens an existing key below the given one (an empty or null sub key opens the same key again).
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCloseKey(HKEY key);
// Reads a value (a null or empty name is the key's default value). With a null data pointer only
// the type and the size are reported; a buffer too small gives ERROR_MORE_DATA and the size needed.
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                         LPDWORD dataSize);
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                       DWORD dataSize);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes the sub key with everything below it / only when it has no values and no sub keys.
LSTATUS SHDeleteKeyW(HKEY key, LPCWSTR subKey);
LSTATUS SHDeleteEmptyKeyW(HKEY key, LPCWSTR subKey);
