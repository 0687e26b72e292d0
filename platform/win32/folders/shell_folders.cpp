#include "platform/win32/folders/shell_folders.h"

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <filesystem>
#include <optional>

#include "platform/win32/folders/xdg_dirs.h"
#include "platform/win32/shell/native_text.h"

namespace {

namespace fs = std::filesystem;

// Where programs installed for every user live, and the system's menu entries.
constexpr const char* kProgramFilesFolder = "/opt";
constexpr const char* kCommonProgramsFolder = "/usr/share/applications";

std::optional<fs::path> FolderOf(int csidl) {
  switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
      return XdgUserDir("DESKTOP", "Desktop");
    case CSIDL_PERSONAL:
      return XdgUserDir("DOCUMENTS", "Documents");
    case CSIDL_MYMUSIC:
      return XdgUserDir("MUSIC", "Music");
    case CSIDL_MYPICTURES:
      return XdgUserDir("PICTURES", "Pictures");
    case CSIDL_MYVIDEO:
      return XdgUserDir("VIDEOS", "Videos");
    case CSIDL_PROGRAMS:
      return XdgDataHome() / "applications";
    case CSIDL_STARTUP:
      return XdgConfigHome() / "autostart";
    case CSIDL_FONTS:
      return XdgDataHome() / "fonts";
    case CSIDL_APPDATA:
      return XdgConfigHome();
    case CSIDL_LOCAL_APPDATA:
    case CSIDL_COMMON_APPDATA:
      return XdgDataHome();
    case CSIDL_PROFILE:
      return UserHomeFolder();
    case CSIDL_PROGRAM_FILES:
      return fs::path(kProgramFilesFolder);
    case CSIDL_COMMON_PROGRAMS:
      return fs::path(kCommonProgramsFolder);
    default:
      return std::nullopt;
  }
}

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::wstring WithoutTrailingSeparator(const fs::path& path) {
  std::wstring text = WideFromNative(path.string());
  while (text.size() > 1 && text.back() == L'/') text.pop_back();
  return text;
}

}  // namespace

BOOL SHGetSpecialFolderPathW(HWND, LPWSTR path, int csidl, BOOL create) {
  if (!path) return FALSE;
  const auto folder = FolderOf(csidl);
  if (!folder) return FALSE;
  if (create && !IsFolder(*folder)) {
    std::error_code error;
    fs::create_directories(*folder, error);
  }
  if (!IsFolder(*folder)) return FALSE;
  const std::wstring text = WithoutTrailingSeparator(*folder);
  if (text.size() >= kShellPathChars) return FALSE;
  std::wmemcpy(path, text.c_str(), text.size() + 1);
  return TRUE;
}

HRESULT SHGetKnownFolderPath(REFKNOWNFOLDERID id, DWORD, HANDLE, LPWSTR* path) {
  if (!path) return E_FAIL;
  *path = nullptr;
  if (std::memcmp(&id, &FOLDERID_Downloads, sizeof(KNOWNFOLDERID)) != 0) return E_FAIL;
  const fs::path folder = XdgUserDir("DOWNLOAD", "Downloads");
  if (!IsFolder(folder)) return E_FAIL;
  const std::wstring text = WithoutTrailingSeparator(folder);
  auto* copy = static_cast<wchar_t*>(std::malloc((text.size() + 1) * sizeof(wchar_t)));
  if (!copy) return E_FAIL;
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  *path = copy;
  return S_OK;
}

void CoTaskMemFree(void* memory) { std::free(memory); }
