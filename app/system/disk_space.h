#pragma once
// Free space of the file system that holds a folder. Stateless; any thread may call it.
#include <cstdint>
#include <optional>
#include <string>

// All free bytes, including those kept for the administrator; empty when the file system cannot
// be measured (no path, a path through a file, no access). A folder not made yet is measured
// where it will be made.
std::optional<std::uint64_t> QueryDiskFreeBytes(const std::wstring& folder);
// The same, with 0 for a file system that cannot be measured.
std::uint64_t GetDiskFreeBytes(const std::wstring& folder);
