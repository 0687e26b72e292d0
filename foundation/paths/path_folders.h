#pragma once
// The program's, current, system, temporary and local application-data folders. Folder texts
// end in '/'. Stateless; any thread may call them.
#include <string>

bool GetModuleFilePath(std::wstring& out);
bool GetModuleDir(std::wstring& out);
bool GetCurrentDir(std::wstring& out);
// Linux has no system folder: always false.
bool GetSystemDir(std::wstring& out);
std::wstring GetTempDir();
// $XDG_DATA_HOME (default ~/.local/share); empty when it does not exist.
std::wstring GetLocalAppDataDir();
