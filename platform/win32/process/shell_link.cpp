#include "platform/win32/process/shell_link.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/win32/profile/atomic_file.h"
#include "platform/win32/registry/desktop_exec.h"
#include "platform/win32/shell/native_text.h"

namespace {

constexpr wchar_t kWindowsLinkExtension[] = L".lnk";
constexpr wchar_t kDesktopEntryExtension[] = L".desktop";
// Desktops only start launchers that are executable.
constexpr mode_t kLauncherMode = 0755;

void AddKey(std::wstring& text, const wchar_t* key, const std::wstring& value) {
  if (value.empty()) return;
  text += key;
  text += L'=';
  text += EscapeDesktopString(value);
  text += L'\n';
}

}  // namespace

std::wstring ShellLinkFilePath(const std::wstring& linkPath) {
  std::wstring path = linkPath;
  const std::wstring windows = kWindowsLinkExtension;
  if (path.size() >= windows.size() && path.compare(path.size() - windows.size(), windows.size(), windows) == 0)
    path.erase(path.size() - windows.size());
  if (!path.ends_with(kDesktopEntryExtension)) path += kDesktopEntryExtension;
  return path;
}

BOOL SaveShellLink(const ShellLinkDesc& link, const std::wstring& linkPath) {
  const std::filesystem::path file = NativeFromWide(ShellLinkFilePath(linkPath));
  const auto arguments = SplitCommandLine(L"\"" + link.target + L"\" " + link.arguments);
  std::wstring text = L"[Desktop Entry]\nType=Application\n";
  AddKey(text, L"Name", WideFromNative(file.stem().string()));
  AddKey(text, L"Comment", link.description);
  AddKey(text, L"Exec", DesktopExecFromArguments(arguments));
  AddKey(text, L"Path", link.workingDirectory);
  AddKey(text, L"Icon", link.iconPath);
  if (!WriteFileAtomically(file, NativeFromWide(text))) return FALSE;
  ::chmod(file.c_str(), kLauncherMode);
  return TRUE;
}
