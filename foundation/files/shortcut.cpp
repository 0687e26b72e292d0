#include "foundation/files/shortcut.h"

#include "foundation/paths/dir_create.h"
#include "foundation/paths/path_text.h"
#include "platform/win32/process/shell_link.h"
#include "platform/win32/shell/path_functions.h"

bool CreateShortcut(const std::wstring& linkPath, const std::wstring& targetPath, const std::wstring& arguments,
                    const std::wstring& description, const std::wstring& iconPath, int iconIndex) {
  std::wstring folder = DirOfPath(linkPath);
  NormalizePath(folder);
  CreateDirChain(folder);
  if (!PathIsDirectoryW(folder.c_str())) return false;
  const ShellLinkDesc link{targetPath, arguments, folder, description, iconPath, iconIndex};
  return SaveShellLink(link, linkPath);
}
