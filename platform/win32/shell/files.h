#pragma once
// Files and folders with Win32's names over POSIX. Windows' share modes have no Linux peer (there
// is no mandatory locking): they are accepted and not enforced. Every descriptor is opened
// close-on-exec, so child processes inherit none of them.
// Threading: every function may be called from any thread.
#include "platform/win32/core/types.h"
#include "platform/win32/shell/handles.h"

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;
inline constexpr DWORD GENERIC_ALL = 0x10000000;

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x2;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x4;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_ATTRIBUTE_REPARSE_POINT = 0x400;
inline constexpr DWORD FILE_ATTRIBUTE_OFFLINE = 0x1000;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

inline constexpr DWORD MAX_PATH = 260;

struct LARGE_INTEGER {
  LONGLONG QuadPart;
};

// A "\\.\pipe\NAME" path connects to that named pipe's server (see named_pipe_path.h).
HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, void* security, DWORD disposition,
                   DWORD flags, HANDLE templateFile);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);

// Directories come with FILE_ATTRIBUTE_DIRECTORY, a symbolic link with FILE_ATTRIBUTE_REPARSE_POINT
// (of the link itself; when it points to a folder also FILE_ATTRIBUTE_DIRECTORY), anything that is
// neither a regular file nor a folder (devices, sockets, FIFOs) with FILE_ATTRIBUTE_SYSTEM, a file
// nobody may write with FILE_ATTRIBUTE_READONLY, and a dot-file with FILE_ATTRIBUTE_HIDDEN.
DWORD GetFileAttributesW(LPCWSTR path);
BOOL CreateDirectoryW(LPCWSTR path, void* security);
BOOL RemoveDirectoryW(LPCWSTR path);
BOOL DeleteFileW(LPCWSTR path);
// Moves a file or folder to a new name, never replacing anything: an existing target fails with
// ERROR_ALREADY_EXISTS, also when it appears while the move runs. Across file systems the item is
// copied to the new name (claimed by an exclusive create), then the source is removed.
BOOL MoveFileW(LPCWSTR from, LPCWSTR to);

// Absolute form of a path against the working directory, with "." and ".." resolved by text
// (links are not followed), as Windows does. The usual Win32 length protocol: the length without
// the terminator, or the size needed with it when the buffer is too small, 0 on failure.
DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* filePart);
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);
// $TMPDIR (else /tmp) ending in '/'.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// Linux has no short names: the path itself when it exists.
DWORD GetLongPathNameW(LPCWSTR shortPath, LPWSTR buffer, DWORD size);
// The executable's path (only the executable: `module` must be null).
DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size);
// Linux has no system folder: fails with ERROR_PATH_NOT_FOUND.
UINT GetSystemDirectoryW(LPWSTR buffer, UINT size);
// Creates a new empty file folder + first three characters of prefix + hexadecimal number + ".tmp"
// and writes its name (at most MAX_PATH characters) into `tempFileName`; 0 on failure.
UINT GetTempFileNameW(LPCWSTR folder, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
