#pragma once
// The shell's special and known folders, answered from the XDG base and user directories:
// desktop, documents, music, pictures, videos and downloads from the user directories; the
// application-data folders from $XDG_CONFIG_HOME (roaming) and $XDG_DATA_HOME (local and common);
// start-menu programs from the "applications" folders; the start-up folder is the autostart
// folder. Folders Linux does not have (favourites, recent documents, the common desktop, the
// Windows folder) are reported as failures. Thread-safe.
#include "platform/win32/core/com_types.h"

inline constexpr int CSIDL_DESKTOP = 0;
inline constexpr int CSIDL_PROGRAMS = 2;
inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_FAVORITES = 6;
inline constexpr int CSIDL_STARTUP = 7;
inline constexpr int CSIDL_RECENT = 8;
inline constexpr int CSIDL_MYMUSIC = 13;
inline constexpr int CSIDL_MYVIDEO = 14;
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;
inline constexpr int CSIDL_FONTS = 20;
inline constexpr int CSIDL_COMMON_PROGRAMS = 23;
inline constexpr int CSIDL_COMMON_DESKTOPDIRECTORY = 25;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_LOCAL_APPDATA = 28;
inline constexpr int CSIDL_COMMON_APPDATA = 35;
inline constexpr int CSIDL_WINDOWS = 36;
inline constexpr int CSIDL_PROGRAM_FILES = 38;
inline constexpr int CSIDL_MYPICTURES = 39;
inline constexpr int CSIDL_PROFILE = 40;

// The longest path, with its terminating NUL, that the special-folder call hands back.
inline constexpr DWORD kShellPathChars = 260;

// Writes the folder of the CSIDL (no trailing separator) into a buffer of kShellPathChars
// characters. Fails for an unknown CSIDL, a folder this system does not have, a path too long for
// the buffer, and a folder that does not exist (unless create is TRUE, which creates it).
BOOL SHGetSpecialFolderPathW(HWND owner, LPWSTR path, int csidl, BOOL create);

using KNOWNFOLDERID = GUID;
using REFKNOWNFOLDERID = const KNOWNFOLDERID&;

inline constexpr KNOWNFOLDERID FOLDERID_Downloads = {
    0x374DE290, 0x123F, 0x4565, {0x91, 0x64, 0x39, 0xC4, 0x92, 0x5E, 0x46, 0x7B}};

// The known folder's path, allocated for the caller, who frees it with CoTaskMemFree;
// E_FAIL (and a null path) for an unknown folder or one that does not exist.
HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID id, DWORD flags, HANDLE token, LPWSTR* path);
void CoTaskMemFree(void* memory);
