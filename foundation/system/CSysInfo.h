#pragma once
// What the program asks about the running system: its display name and product name, the
// processor width, the version record. The version record is read once and kept for the process.
// Thread-safe.
#include <string>

#include "platform/win32/registry/system_version.h"

class CSysInfo {
 public:
  virtual ~CSysInfo() = default;

  // Whether the version record could be read (once; later calls answer from the cache).
  static bool GetVersionInfo();
  // The cached record; zero-filled and false when it cannot be read.
  static bool CopyVersionInfo(OSVERSIONINFOEXW* out);
  // "Microsoft Windows 10" and the like for a Windows version; the distribution's product name
  // for a system that is not Windows; "unknown" otherwise.
  static std::wstring GetOsName();
  static std::wstring GetProductName();
  static bool IsWindows10();
  static bool IsWindows8();
  static bool IsWindows8_1();
  static bool IsWindows7();
  static bool IsWindowsServer2003();
  static bool IsWindowsServer2003R2();
  static bool IsWindowsServer2008();
  static bool IsWindowsServer2008R2();
  static bool IsWindowsXP();
  static bool IsWindowsXPx64();
  static void GetNativeInfo(SYSTEM_INFO* info);
  static int GetOsBits();
  static bool Is64BitOs();
  static int GetProcessBits();
};

// The display name of a Windows version record (the table of the names above); "unknown" for a
// combination the table does not name. serverR2 is the system's "Server 2003 R2" flag.
std::wstring OsNameOfVersion(const OSVERSIONINFOEXW& version, WORD nativeArchitecture, bool serverR2);
