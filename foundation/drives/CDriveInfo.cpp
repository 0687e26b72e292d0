#include "foundation/drives/CDriveInfo.h"

#include "platform/win32/drives/drives.h"

namespace {
// Tries at reading the list in a buffer of the size it asked for: it grows when a mount comes
// between the asking and the reading.
constexpr int kEnumDrivesTries = 4;
}

CDriveInfo::CDriveInfo() { EnumDrives(); }

CDriveInfo::~CDriveInfo() { drives_.clear(); }

void CDriveInfo::EnumDrives() {
  // Roots are mount points, whole paths: no fixed buffer holds the list on every machine, and one
  // too small would leave every drive out.
  std::vector<wchar_t> buffer(1);
  DWORD n = 0;
  for (int attempt = 0; attempt < kEnumDrivesTries; ++attempt) {
    n = GetLogicalDriveStringsW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (n < buffer.size()) break;
    buffer.assign(n + 1, 0);
  }
  if (n == 0 || n >= buffer.size()) return;
  for (const wchar_t* root = buffer.data(); *root; root += std::wstring(root).size() + 1) {
    drives_[static_cast<int>(GetDriveTypeW(root))].emplace_back(root);
    drives_[kAllDrives].emplace_back(root);
  }
}

std::vector<std::wstring>& CDriveInfo::GetDrives(int type) { return drives_[type]; }

std::uint64_t CDriveInfo::GetFreeSpace(const std::wstring& path) {
  // Linux paths carry no drive letter: the file system that holds the path is measured. Root's
  // reserved blocks are not counted, as a recording cannot use them.
  ULARGE_INTEGER freeToCaller{};
  if (path.empty() || !GetDiskFreeSpaceExW(path.c_str(), &freeToCaller, nullptr, nullptr)) return 0;
  return freeToCaller.QuadPart;
}

std::wstring CDriveInfo::GetMostFreeDrive(int type) {
  std::wstring best;
  std::uint64_t bestFree = 0;
  for (const auto& root : GetDrives(type)) {
    const std::uint64_t free = GetFreeSpace(root);
    if (free >= bestFree) {
      best = root;
      bestFree = free;
    }
  }
  return best;
}

bool CDriveInfo::IsOnMostFreeDrive(const std::wstring& path, int type) {
  const std::uint64_t own = GetFreeSpace(path);
  for (const auto& root : GetDrives(type))
    if (GetFreeSpace(root) > own) return false;
  return true;
}
