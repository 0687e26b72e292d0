#pragma once
// The current user's "start with the system" commands, kept as XDG autostart entries in
// $XDG_CONFIG_HOME/autostart (~/.config/autostart). One entry per named command: the file name is
// made from the name (so different names never share a file), and the entry keeps the name and the
// command line as given, next to the Exec line that the desktop runs. An entry that the desktop
// marks hidden (switched off by the user) counts as absent. Thread-safe as far as the file system
// is; the registry serialises its calls.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The entry's file for a command name (it may not exist).
std::filesystem::path AutostartEntryPath(std::wstring_view name);
// The command line stored under the name, or nothing.
std::optional<std::wstring> ReadAutostartCommand(std::wstring_view name);
// Both return 0 or the errno of the failure; removing a missing entry gives ENOENT.
int WriteAutostartCommand(std::wstring_view name, std::wstring_view commandLine);
int RemoveAutostartCommand(std::wstring_view name);
