#pragma once
// Where the program and its data live. The data folder is kDataFolderName in the user's data
// folder ($XDG_DATA_HOME, default ~/.local/share), so it never falls back to the file system's
// root when a folder is missing. Folder texts end in '/' unless said otherwise. Stateless; any
// thread may call them as long as nobody changes the environment meanwhile.
#include <string>

// The executable's folder without a trailing separator; empty when it cannot be found.
std::wstring GetAppFolder();
// The user's videos folder; ~/Videos when the desktop names none that exists yet (the output
// folder under it is created when a recording starts); empty only without a home folder.
std::wstring GetMyVideosFolder();

std::wstring GetAppDataDir();
std::wstring GetTempFolder();
std::wstring GetWatermarkFolder();
std::wstring GetCookieFolder();
std::wstring GetLogFolder();

// Creates the data, temporary, watermark and cookie folders that are missing, in that order (the
// log folder is made when a log is written). Called once at start-up.
void EnsureAppFolders();
// Creates every missing folder along the path; failures of single steps are ignored. True when
// the path exists afterwards.
bool CreateDirectories(const std::wstring& path);
