#pragma once
// The XDG base and user directories of the current user, read fresh from the environment and
// from "user-dirs.dirs" on every call (tests and the desktop may change them). Thread-safe as long
// as nobody changes the environment meanwhile.
#include <filesystem>
#include <string_view>

// $HOME, or the password database's home folder when HOME is unset.
std::filesystem::path UserHomeFolder();
// $XDG_CONFIG_HOME or ~/.config; $XDG_DATA_HOME or ~/.local/share (relative values are ignored,
// as the base directory rules require).
std::filesystem::path XdgConfigHome();
std::filesystem::path XdgDataHome();
// A user directory by its XDG name ("DESKTOP", "DOWNLOAD", "VIDEOS", ...): the entry of
// user-dirs.dirs, else the environment variable XDG_<NAME>_DIR, else ~/<fallback>. The folder
// may not exist.
std::filesystem::path XdgUserDir(std::string_view name, std::string_view fallback);
