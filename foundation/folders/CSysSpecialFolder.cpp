#include "foundation/folders/CSysSpecialFolder.h"

#include "foundation/paths/path_text.h"
#include "platform/win32/folders/shell_folders.h"

std::wstring CSysSpecialFolder::GetFolderPath(int csidl) const {
  wchar_t buffer[kShellPathChars] = {};
  if (!SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE)) return L"";
  std::wstring path = buffer;
  if (!path.ends_with(L'\\') && !path.ends_with(L'/')) path += L'/';
  NormalizePath(path);
  return path;
}

std::wstring CSysSpecialFolder::GetAppDataFolder() const { return GetFolderPath(CSIDL_APPDATA); }
std::wstring CSysSpecialFolder::GetProgramFilesFolder() const { return GetFolderPath(CSIDL_PROGRAM_FILES); }
std::wstring CSysSpecialFolder::GetCommonAppDataFolder() const { return GetFolderPath(CSIDL_COMMON_APPDATA); }
std::wstring CSysSpecialFolder::GetCommonProgramsFolder() const { return GetFolderPath(CSIDL_COMMON_PROGRAMS); }
std::wstring CSysSpecialFolder::GetProgramsFolder() const { return GetFolderPath(CSIDL_PROGRAMS); }
std::wstring CSysSpecialFolder::GetRecentFolder() const { return GetFolderPath(CSIDL_RECENT); }
std::wstring CSysSpecialFolder::GetCommonDesktopFolder() const {
  return GetFolderPath(CSIDL_COMMON_DESKTOPDIRECTORY);
}
std::wstring CSysSpecialFolder::GetDesktopFolder() const { return GetFolderPath(CSIDL_DESKTOP); }
std::wstring CSysSpecialFolder::GetDesktopDirectory() const { return GetFolderPath(CSIDL_DESKTOPDIRECTORY); }
std::wstring CSysSpecialFolder::GetFavoritesFolder() const { return GetFolderPath(CSIDL_FAVORITES); }
std::wstring CSysSpecialFolder::GetFontsFolder() const { return GetFolderPath(CSIDL_FONTS); }
std::wstring CSysSpecialFolder::GetMusicFolder() const { return GetFolderPath(CSIDL_MYMUSIC); }
std::wstring CSysSpecialFolder::GetPicturesFolder() const { return GetFolderPath(CSIDL_MYPICTURES); }
std::wstring CSysSpecialFolder::GetVideosFolder() const { return GetFolderPath(CSIDL_MYVIDEO); }
std::wstring CSysSpecialFolder::GetDocumentsFolder() const { return GetFolderPath(CSIDL_PERSONAL); }
std::wstring CSysSpecialFolder::GetProfileFolder() const { return GetFolderPath(CSIDL_PROFILE); }
std::wstring CSysSpecialFolder::GetWindowsFolder() const { return GetFolderPath(CSIDL_WINDOWS); }
std::wstring CSysSpecialFolder::GetStartupFolder() const { return GetFolderPath(CSIDL_STARTUP); }

std::wstring CSysSpecialFolder::GetDownloadsFolder() const {
  wchar_t* path = nullptr;
  std::wstring result;
  if (SHGetKnownFolderPath(FOLDERID_Downloads, 0, nullptr, &path) == S_OK && path) result = path;
  CoTaskMemFree(path);
  return result;
}
