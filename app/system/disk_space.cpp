#include "app/system/disk_space.h"

#include "platform/win32/drives/drives.h"

std::optional<std::uint64_t> QueryDiskFreeBytes(const std::wstring& folder) {
  ULARGE_INTEGER totalFree{};
  if (!GetDiskFreeSpaceExW(folder.c_str(), nullptr, nullptr, &totalFree)) return std::nullopt;
  return totalFree.QuadPart;
}

std::uint64_t GetDiskFreeBytes(const std::wstring& folder) { return QueryDiskFreeBytes(folder).value_or(0); }
