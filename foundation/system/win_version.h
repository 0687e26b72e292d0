#pragma once
// Version numbers of the system and of files. Linux files carry no version resources, so
// GetFileVersion4 gives zeros for every file, and GetWinVersion (the version of the Windows
// kernel module) gives zeros here: no Windows, no Windows version. Thread-safe.
#include <string>

struct WinVersion {
  unsigned major = 0;
  unsigned minor = 0;
  unsigned build = 0;
  unsigned revision = 0;
};

// Read once and kept for the life of the process.
const WinVersion& GetWinVersion();
WinVersion GetFileVersion4(const std::wstring& path);
// Whether the process runs under 32-bit emulation on a 64-bit Windows: never here.
bool IsWow64();
