#include "app/system/disk_space.h"

#include "platform/win32/drives/drives.h"

std::uint64_t GetDiskFreeBytes(const std::wstring& folder) {
  ULARGE_INTEGER totalFree{};
  if (!GetDiskFreeSpaceExW(folder.c_str(), nullptr, nullptr, &totalFree)) return 0;
  return totalFree.QuadPart;
}
