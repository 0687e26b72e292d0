#pragma once
// Files of settings (INI files, the registry store) that are there but cannot be read (no read
// permission, a read error of the disk): taken as empty, a write would put back only the one value
// it sets and lose the rest. Such a file reads as holding nothing, is left as it is for the rest of
// the run, and is reported once. A file that is not there at all is simply missing. A file whose
// write failed (mode 0444, a link into a folder the process may not write) is left as it is for
// the rest of the run as well, and reported once: the settings changed are not kept either way.
// Thread-safe; the handler runs on the thread that found the file, or on the one installing it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

enum class SettingsFileFault { kUnreadable, kUnwritable };

using UnreadableFileHandler =
    std::function<void(const std::filesystem::path& file, SettingsFileFault fault, const std::error_code& error)>;

// Replaces the handler and hands it every file found so far.
void SetUnreadableFileHandler(UnreadableFileHandler handler);

// The file's bytes; nothing when it is missing or cannot be read (then it is noted, and reported
// the first time).
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path);

// Notes a file whose write failed with `error`: it is left unwritten from now on and reported the
// first time.
void NoteUnwritableSettingsFile(const std::filesystem::path& path, const std::error_code& error);

// True for a file found unreadable or unwritable during this run, under any spelling of its path.
bool IsLeftUnwritten(const std::filesystem::path& path);
