#include "foundation/system/win_version.h"

namespace {

constexpr wchar_t kKernelModule[] = L"kernel32";

}  // namespace

const WinVersion& GetWinVersion() {
  // On Windows a major version of 10 or more is completed by the update revision of the
  // registry; with no version resource to read that step never applies here.
  static const WinVersion version = GetFileVersion4(kKernelModule);
  return version;
}

WinVersion GetFileVersion4(const std::wstring&) { return {}; }

bool IsWow64() { return false; }
