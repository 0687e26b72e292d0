#pragma once
// "Drives" on Linux: the mount points of the file systems that hold files (from the mount table;
// kernel and pseudo file systems are left out), each written as a root ending in '/'. Free space
// comes from statvfs of the file system that holds a path.
// Threading: every function may be called from any thread.
#include "platform/win32/core/types.h"
#include "platform/win32/shell/files.h"

inline constexpr UINT DRIVE_UNKNOWN = 0;
inline constexpr UINT DRIVE_NO_ROOT_DIR = 1;
inline constexpr UINT DRIVE_REMOVABLE = 2;
inline constexpr UINT DRIVE_FIXED = 3;
inline constexpr UINT DRIVE_REMOTE = 4;
inline constexpr UINT DRIVE_CDROM = 5;
inline constexpr UINT DRIVE_RAMDISK = 6;

struct ULARGE_INTEGER {
  ULONGLONG QuadPart;
};

// The roots, each NUL-terminated, the list ending in a second NUL. The length of the list without
// its final NUL, or the size needed when the buffer is too small.
DWORD GetLogicalDriveStringsW(DWORD size, LPWSTR buffer);
// The type of the file system mounted at `root` (network file systems are remote, tmpfs a RAM
// disk, ISO 9660 and UDF a CD-ROM, a block device the kernel marks removable removable).
// DRIVE_NO_ROOT_DIR when no file system is mounted exactly there.
UINT GetDriveTypeW(LPCWSTR root);
// Free space of the file system that holds `path`; a path that does not exist yet is measured at
// its nearest existing parent, so an output folder about to be made can be measured.
BOOL GetDiskFreeSpaceExW(LPCWSTR path, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total,
                         ULARGE_INTEGER* totalFree);
