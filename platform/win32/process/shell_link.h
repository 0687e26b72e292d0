#pragma once
// Shortcuts: a shell link is written as a desktop entry (the freedesktop.org launcher file), the
// link's file name taking ".desktop" in place of ".lnk". Icon indexes have no place in a desktop
// entry and are not kept. Threading: any thread.
#include <string>

#include "platform/win32/core/types.h"

struct ShellLinkDesc {
  std::wstring target;
  std::wstring arguments;  // a command-line text, split the way Windows splits one
  std::wstring workingDirectory;
  std::wstring description;
  std::wstring iconPath;
  int iconIndex = 0;
};

// The file the link at linkPath is written to.
std::wstring ShellLinkFilePath(const std::wstring& linkPath);
// Writes (or replaces) the link; FALSE when the file cannot be written.
BOOL SaveShellLink(const ShellLinkDesc& link, const std::wstring& linkPath);
