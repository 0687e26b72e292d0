#pragma once
// Free-space queries of the file system that holds a path. Stateless; any thread may call them.
#include <cstdint>
#include <string>

// Bytes free to the caller and total bytes; false with an error text for a path that is not
// absolute or a file system that cannot be measured.
bool GetDiskSpace(const std::wstring& path, std::uint64_t& freeToCaller, std::uint64_t& total,
                  std::wstring& error);
bool HasFreeSpace(const std::wstring& path, std::uint64_t minimum);
// Bytes free to the caller / total bytes; 0 on failure.
bool GetDiskFreeRatio(const std::wstring& path, float& ratio, std::wstring& error);
// The drive with the most MiB free to the caller whose type is not `excludedType` (ties keep the
// earlier drive); with probeWritable only a drive where a file can be created.
std::wstring GetBestDrive(bool probeWritable, int excludedType);
// 0 when the drive roots were written into the buffer, else a Win32 error code.
unsigned long GetDriveStringsAsUser(unsigned long length, wchar_t* buffer);
unsigned long GetDriveStringsAsUser(wchar_t* buffer);
