#pragma once
// Free space of the file system that holds a folder. Stateless; any thread may call it.
#include <cstdint>
#include <string>

// All free bytes, including those kept for the administrator; 0 when the file system cannot be
// measured. A folder not made yet is measured where it will be made.
std::uint64_t GetDiskFreeBytes(const std::wstring& folder);
