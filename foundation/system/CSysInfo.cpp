#include "foundation/system/CSysInfo.h"

#include <cwchar>
#include <exception>
#include <optional>

#include "foundation/system/CRegistryEx.h"

namespace {

constexpr wchar_t kUnknown[] = L"unknown";
constexpr wchar_t kWindows11[] = L"Microsoft Windows 11";
constexpr wchar_t kWindowsNt4[] = L"Microsoft Windows NT 4.0";
constexpr wchar_t kWindows95[] = L"Microsoft Windows 95";
constexpr wchar_t kWindows98[] = L"Microsoft Windows 98";
constexpr wchar_t kWindowsMe[] = L"Microsoft Windows Me";
constexpr wchar_t kWindows2000[] = L"Microsoft Windows 2000";
constexpr wchar_t kWindowsXp[] = L"Microsoft Windows XP";
constexpr wchar_t kWindowsXpX64[] = L"Microsoft Windows XP Professional x64 Edition";
constexpr wchar_t kWindowsServer2003R2[] = L"Microsoft Windows Server 2003 R2";
constexpr wchar_t kWindowsServer2003[] = L"Microsoft Windows Server 2003";
constexpr wchar_t kWindowsVista[] = L"Microsoft Windows Vista";
constexpr wchar_t kWindowsServer2008R2[] = L"Microsoft Windows Server 2008 R2";
constexpr wchar_t kWindowsServer2008[] = L"Microsoft Windows Server 2008";
constexpr wchar_t kWindows7[] = L"Microsoft Windows 7";
constexpr wchar_t kWindowsServer2012R2[] = L"Microsoft Windows Server 2012 R2";
constexpr wchar_t kWindowsServer2012[] = L"Microsoft Windows Server 2012";
constexpr wchar_t kWindows8_1[] = L"Microsoft Windows 8.1";
constexpr wchar_t kWindows8[] = L"Microsoft Windows 8";
constexpr wchar_t kWindowsServer2016Preview[] = L"Microsoft Windows Server 2016 Technical Preview";
constexpr wchar_t kWindows10[] = L"Microsoft Windows 10";
constexpr DWORD kFirstWindows11Build = 21996;
constexpr wchar_t kNtVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr wchar_t kCurrentBuildValue[] = L"CurrentBuild";
constexpr wchar_t kProductNameValue[] = L"ProductName";
constexpr wchar_t kEditionValue[] = L"EditionID";
constexpr wchar_t kWindows11ProductPrefix[] = L"Windows 11 ";

// Read once, on first use; the initialisation of a function's static is safe across threads.
const std::optional<OSVERSIONINFOEXW>& CachedVersion() {
  static const std::optional<OSVERSIONINFOEXW> cache = []() -> std::optional<OSVERSIONINFOEXW> {
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    if (RtlGetVersion(&info) != STATUS_SUCCESS) return std::nullopt;
    return info;
  }();
  return cache;
}

bool IsWindowsPlatform(DWORD platform) {
  return platform == VER_PLATFORM_WIN32_NT || platform == VER_PLATFORM_WIN32_WINDOWS;
}

bool IsOs(const wchar_t* name) { return CSysInfo::GetOsName() == name; }

}  // namespace

std::wstring OsNameOfVersion(const OSVERSIONINFOEXW& version, WORD nativeArchitecture, bool serverR2) {
  if (version.dwBuildNumber >= kFirstWindows11Build) return kWindows11;
  const bool workstation = version.wProductType == VER_NT_WORKSTATION;
  const DWORD major = version.dwMajorVersion;
  const DWORD minor = version.dwMinorVersion;
  if (major == 4) {
    if (minor == 0 && version.dwPlatformId == VER_PLATFORM_WIN32_NT) return kWindowsNt4;
    if (minor == 0 && version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return kWindows95;
    if (minor == 10) return kWindows98;
    if (minor == 90) return kWindowsMe;
  } else if (major == 5) {
    if (minor == 0) return kWindows2000;
    if (minor == 1) return kWindowsXp;
    if (minor == 2) {
      if (workstation && nativeArchitecture == PROCESSOR_ARCHITECTURE_AMD64) {
        return kWindowsXpX64;
      }
      return serverR2 ? kWindowsServer2003R2 : kWindowsServer2003;
    }
  } else if (major == 6) {
    if (minor == 0) return workstation ? kWindowsVista : kWindowsServer2008;
    if (minor == 1) return workstation ? kWindows7 : kWindowsServer2008R2;
    if (minor == 2) return workstation ? kWindows8 : kWindowsServer2012;
    if (minor == 3) return workstation ? kWindows8_1 : kWindowsServer2012R2;
  } else if (major == 10 && minor == 0) {
    return workstation ? kWindows10 : kWindowsServer2016Preview;
  }
  return kUnknown;
}

bool CSysInfo::GetVersionInfo() { return CachedVersion().has_value(); }

bool CSysInfo::CopyVersionInfo(OSVERSIONINFOEXW* out) {
  if (!out) return false;
  *out = CachedVersion().value_or(OSVERSIONINFOEXW{});
  return CachedVersion().has_value();
}

std::wstring CSysInfo::GetOsName() {
  OSVERSIONINFOEXW version{};
  if (!CopyVersionInfo(&version)) return kUnknown;
  // The table names Windows versions only; a kernel's version numbers would be misread by it.
  if (!IsWindowsPlatform(version.dwPlatformId)) {
    const std::wstring product = GetProductName();
    return product.empty() ? kUnknown : product;
  }
  SYSTEM_INFO system{};
  GetNativeInfo(&system);
  // Only Windows Server 2003 R2 reports the R2 flag, and only such a system runs the platform
  // layer that could report it.
  return OsNameOfVersion(version, system.wProcessorArchitecture, false);
}

std::wstring CSysInfo::GetProductName() {
  try {
    CRegistryEx key(kNtVersionKey, kCurrentBuildValue);
    const DWORD build = static_cast<DWORD>(std::wcstol(key.GetSz().c_str(), nullptr, 10));
    if (build < kFirstWindows11Build) {
      key.SetValueName(kProductNameValue);
      return key.GetSz();
    }
    key.SetValueName(kEditionValue);
    return kWindows11ProductPrefix + key.GetSz();
  } catch (const std::exception&) {
    return kUnknown;
  }
}

bool CSysInfo::IsWindows10() { return IsOs(kWindows10); }
bool CSysInfo::IsWindows8() { return IsOs(kWindows8); }
bool CSysInfo::IsWindows8_1() { return IsOs(kWindows8_1); }
bool CSysInfo::IsWindows7() { return IsOs(kWindows7); }
bool CSysInfo::IsWindowsServer2003() { return IsOs(kWindowsServer2003); }
bool CSysInfo::IsWindowsServer2003R2() { return IsOs(kWindowsServer2003R2); }
bool CSysInfo::IsWindowsServer2008() { return IsOs(kWindowsServer2008); }
bool CSysInfo::IsWindowsServer2008R2() { return IsOs(kWindowsServer2008R2); }
bool CSysInfo::IsWindowsXP() { return IsOs(kWindowsXp); }
bool CSysInfo::IsWindowsXPx64() { return IsOs(kWindowsXpX64); }

void CSysInfo::GetNativeInfo(SYSTEM_INFO* info) { GetNativeSystemInfo(info); }

int CSysInfo::GetOsBits() {
  SYSTEM_INFO info{};
  GetNativeInfo(&info);
  const WORD architecture = info.wProcessorArchitecture;
  return architecture == PROCESSOR_ARCHITECTURE_AMD64 || architecture == PROCESSOR_ARCHITECTURE_IA64 ? 64 : 32;
}

bool CSysInfo::Is64BitOs() { return GetOsBits() == 64; }

int CSysInfo::GetProcessBits() { return static_cast<int>(sizeof(void*) * 8); }
