#include "foundation/system/CSysInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/system/win_version.h"
#include "tests/platform/win32/folders/ScratchHome.h"

namespace {

struct NameCase {
  DWORD major;
  DWORD minor;
  DWORD build;
  DWORD platform;
  BYTE productType;
  WORD architecture;
  bool serverR2;
  const wchar_t* name;
};

constexpr BYTE kServer = 3;
constexpr DWORD kNt = VER_PLATFORM_WIN32_NT;

std::wstring PrettyName() {
  FILE* shell = popen(". /etc/os-release && printf %s \"$PRETTY_NAME\"", "r");
  if (!shell) return L"";
  char text[512] = {};
  const size_t length = fread(text, 1, sizeof text - 1, shell);
  pclose(shell);
  return std::wstring(text, text + length);  // ASCII on the machines we test on
}

}  // namespace

TEST(SysInfo, NamesWindowsVersionsByTheTable) {
  const std::vector<NameCase> cases = {
      {10, 0, 19045, kNt, VER_NT_WORKSTATION, PROCESSOR_ARCHITECTURE_AMD64, false, L"Microsoft Windows 10"},
      {10, 0, 20348, kNt, kServer, PROCESSOR_ARCHITECTURE_AMD64, false, L"Microsoft Windows Server 2016 Technical Preview"},
      {6, 2, 22000, kNt, VER_NT_WORKSTATION, PROCESSOR_ARCHITECTURE_AMD64, false, L"Microsoft Windows 11"},
      {6, 4, 9841, kNt, VER_NT_WORKSTATION, PROCESSOR_ARCHITECTURE_AMD64, false, L"unknown"},
      {6, 1, 7601, kNt, kServer, PROCESSOR_ARCHITECTURE_AMD64, false, L"Microsoft Windows Server 2008 R2"},
      {6, 3, 9600, kNt, VER_NT_WORKSTATION, PROCESSOR_ARCHITECTURE_INTEL, false, L"Microsoft Windows 8.1"},
      {5, 2, 3790, kNt, VER_NT_WORKSTATION, PROCESSOR_ARCHITECTURE_AMD64, false,
       L"Microsoft Windows XP Professional x64 Edition"},
      {5, 2, 3790, kNt, kServer, PROCESSOR_ARCHITECTURE_INTEL, false, L"Microsoft Windows Server 2003"},
      {5, 2, 3790, kNt, kServer, PROCESSOR_ARCHITECTURE_INTEL, true, L"Microsoft Windows Server 2003 R2"},
      {4, 0, 950, VER_PLATFORM_WIN32_WINDOWS, 0, PROCESSOR_ARCHITECTURE_INTEL, false, L"Microsoft Windows 95"},
      {4, 0, 1381, kNt, VER_NT_WORKSTATION, PROCESSOR_ARCHITECTURE_INTEL, false, L"Microsoft Windows NT 4.0"},
      {4, 90, 3000, VER_PLATFORM_WIN32_WINDOWS, 0, PROCESSOR_ARCHITECTURE_INTEL, false, L"Microsoft Windows Me"},
      {8, 0, 100, kNt, VER_NT_WORKSTATION, PROCESSOR_ARCHITECTURE_AMD64, false, L"unknown"},
  };
  for (const NameCase& c : cases) {
    OSVERSIONINFOEXW version{};
    version.dwMajorVersion = c.major;
    version.dwMinorVersion = c.minor;
    version.dwBuildNumber = c.build;
    version.dwPlatformId = c.platform;
    version.wProductType = c.productType;
    EXPECT_EQ(OsNameOfVersion(version, c.architecture, c.serverR2), c.name) << c.major << "." << c.minor;
  }
}

TEST(SysInfo, NamesTheRunningLinuxByItsProduct) {
  ScratchHome home;
  const std::wstring pretty = PrettyName();
  ASSERT_FALSE(pretty.empty());
  EXPECT_EQ(CSysInfo::GetProductName(), pretty);
  EXPECT_EQ(CSysInfo::GetOsName(), pretty);  // never a Windows name made from kernel numbers
  EXPECT_FALSE(CSysInfo::IsWindows10());
  EXPECT_FALSE(CSysInfo::IsWindows7());
  OSVERSIONINFOEXW version{};
  ASSERT_TRUE(CSysInfo::CopyVersionInfo(&version));
  EXPECT_EQ(version.dwPlatformId, VER_PLATFORM_LINUX);
  EXPECT_GT(version.dwMajorVersion, 2u);
}

TEST(SysInfo, ProcessorWidths) {
  EXPECT_EQ(CSysInfo::GetProcessBits(), static_cast<int>(sizeof(void*) * 8));
#if defined(__x86_64__)
  EXPECT_EQ(CSysInfo::GetOsBits(), 64);
  EXPECT_TRUE(CSysInfo::Is64BitOs());
#endif
  SYSTEM_INFO info{};
  CSysInfo::GetNativeInfo(&info);
  EXPECT_GE(info.dwNumberOfProcessors, 1u);
  EXPECT_GT(info.dwPageSize, 0u);
  EXPECT_FALSE(IsWow64());
}

TEST(SysInfo, NoVersionResourcesOnLinux) {
  const WinVersion& version = GetWinVersion();
  EXPECT_EQ(version.major, 0u);
  EXPECT_EQ(version.build, 0u);
  EXPECT_EQ(GetFileVersion4(L"/bin/sh").major, 0u);
}
