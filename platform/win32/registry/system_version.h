#pragma once
// The version and processor records of the running system, in the Windows shapes the program
// reads. Here they describe Linux: the version numbers are the kernel's ("6.1.0-18" gives major
// 6, minor 1, build 0, and 18 as the service-pack major number), the platform id is
// VER_PLATFORM_LINUX (no Windows platform), and szCSDVersion holds the distribution's pretty name.
// The records hold wchar_t and pointers of this platform, so their sizes differ from Windows'.
// Thread-safe.
#include "platform/win32/core/types.h"

using NTSTATUS = LONG;
inline constexpr NTSTATUS STATUS_SUCCESS = 0;
inline constexpr NTSTATUS STATUS_INVALID_PARAMETER = static_cast<NTSTATUS>(0xC000000D);

inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
// Our own platform id: none of Windows' values, so version tables made for Windows do not
// mistake a kernel version for a Windows version.
inline constexpr DWORD VER_PLATFORM_LINUX = 0x4C58;
inline constexpr BYTE VER_NT_WORKSTATION = 1;

struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  wchar_t szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};

// Fills the record; the caller sets dwOSVersionInfoSize to sizeof(OSVERSIONINFOEXW) first.
NTSTATUS RtlGetVersion(OSVERSIONINFOEXW* info);

inline constexpr WORD PROCESSOR_ARCHITECTURE_INTEL = 0;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM = 5;
inline constexpr WORD PROCESSOR_ARCHITECTURE_IA64 = 6;
inline constexpr WORD PROCESSOR_ARCHITECTURE_AMD64 = 9;
inline constexpr WORD PROCESSOR_ARCHITECTURE_ARM64 = 12;
inline constexpr WORD PROCESSOR_ARCHITECTURE_UNKNOWN = 0xFFFF;

struct SYSTEM_INFO {
  WORD wProcessorArchitecture;
  WORD wReserved;
  DWORD dwPageSize;
  void* lpMinimumApplicationAddress;
  void* lpMaximumApplicationAddress;
  DWORD_PTR dwActiveProcessorMask;
  DWORD dwNumberOfProcessors;
  DWORD dwProcessorType;
  DWORD dwAllocationGranularity;
  WORD wProcessorLevel;
  WORD wProcessorRevision;
};

// The machine's processor (the kernel's machine name), processor count and page size. The process
// runs natively, so both calls give the same record.
void GetNativeSystemInfo(SYSTEM_INFO* info);
void GetSystemInfo(SYSTEM_INFO* info);
