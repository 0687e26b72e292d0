#include "platform/win32/registry/system_version.h"

#include <unistd.h>

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/win32/shell/native_text.h"
#include "platform/win32/registry/os_release.h"

namespace {

WORD ArchitectureOf(const std::string& machine) {
  if (machine == "x86_64") return PROCESSOR_ARCHITECTURE_AMD64;
  if (machine == "aarch64") return PROCESSOR_ARCHITECTURE_ARM64;
  if (machine == "ia64") return PROCESSOR_ARCHITECTURE_IA64;
  if (machine.starts_with("arm")) return PROCESSOR_ARCHITECTURE_ARM;
  if (machine.size() == 4 && machine[0] == 'i' && machine.ends_with("86")) {
    return PROCESSOR_ARCHITECTURE_INTEL;
  }
  return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

}  // namespace

NTSTATUS RtlGetVersion(OSVERSIONINFOEXW* info) {
  if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW)) return STATUS_INVALID_PARAMETER;
  const KernelVersion kernel = RunningKernelVersion();
  *info = OSVERSIONINFOEXW{};
  info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
  info->dwMajorVersion = kernel.major;
  info->dwMinorVersion = kernel.minor;
  info->dwBuildNumber = kernel.patch;
  info->dwPlatformId = VER_PLATFORM_LINUX;
  info->wServicePackMajor = static_cast<WORD>(kernel.revision);
  info->wProductType = VER_NT_WORKSTATION;
  const std::wstring name = WideFromNative(OsReleaseField("PRETTY_NAME"));
  const size_t copied = std::min(name.size(), std::size(info->szCSDVersion) - 1);
  std::wmemcpy(info->szCSDVersion, name.data(), copied);
  return STATUS_SUCCESS;
}

void GetNativeSystemInfo(SYSTEM_INFO* info) {
  if (!info) return;
  *info = SYSTEM_INFO{};
  const long pageSize = sysconf(_SC_PAGESIZE);
  const long processors = sysconf(_SC_NPROCESSORS_ONLN);
  info->wProcessorArchitecture = ArchitectureOf(MachineName());
  info->dwPageSize = pageSize > 0 ? static_cast<DWORD>(pageSize) : 0;
  info->dwAllocationGranularity = info->dwPageSize;
  info->dwNumberOfProcessors = processors > 0 ? static_cast<DWORD>(processors) : 1;
  const unsigned maskBits = std::min<unsigned>(info->dwNumberOfProcessors, sizeof(DWORD_PTR) * 8);
  info->dwActiveProcessorMask =
      maskBits >= sizeof(DWORD_PTR) * 8 ? ~DWORD_PTR{0} : ((DWORD_PTR{1} << maskBits) - 1);
}

void GetSystemInfo(SYSTEM_INFO* info) { GetNativeSystemInfo(info); }
