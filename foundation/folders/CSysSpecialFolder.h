#pragma once
// The shell's special folders in the program's folder form: the path with one trailing
// separator, or empty when the system has no such folder or it does not exist. Made on the stack
// by its callers; no state; thread-safe.
#include <string>

class CSysSpecialFolder {
 public:
  virtual ~CSysSpecialFolder() = default;

  std::wstring GetFolderPath(int csidl) const;

  std::wstring GetAppDataFolder() const;
  std::wstring GetProgramFilesFolder() const;
  std::wstring GetCommonAppDataFolder() const;
  std::wstring GetCommonProgramsFolder() const;
  std::wstring GetProgramsFolder() const;
  std::wstring GetRecentFolder() const;
  std::wstring GetCommonDesktopFolder() const;
  std::wstring GetDesktopFolder() const;
  std::wstring GetDesktopDirectory() const;
  std::wstring GetFavoritesFolder() const;
  std::wstring GetFontsFolder() const;
  std::wstring GetMusicFolder() const;
  std::wstring GetPicturesFolder() const;
  std::wstring GetVideosFolder() const;
  std::wstring GetDocumentsFolder() const;
  std::wstring GetProfileFolder() const;
  std::wstring GetWindowsFolder() const;
  std::wstring GetStartupFolder() const;
  // The downloads folder as the shell gives it: without a trailing separator.
  std::wstring GetDownloadsFolder() const;
};
