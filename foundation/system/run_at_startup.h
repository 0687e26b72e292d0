#pragma once
// Starting the program with the user's session: a named command under the current user's Run key
// (an autostart entry of the desktop here). Thread-safe.
#include <string>

// True when the value exists and fits a buffer of kRunValueChars characters.
bool IsRunAtStartup(const std::wstring& valueName);
// Writes the command (enable) or removes the value (disable). False for an empty name, when the
// key cannot be opened, or when writing or removing failed; removing a value that is not there
// succeeds.
bool SetRunAtStartup(bool enable, const std::wstring& valueName, const std::wstring& commandLine);

inline constexpr unsigned kRunValueChars = 512;
