#pragma once
// Files of settings (INI files, the registry store) that are there but cannot be read (no read
// permission, a read error of the disk): taken as empty, a write would put back only the one value
// it sets and lose the rest. Such a file reads as holding nothing, is left as it is for the rest of
// the run, and is reported once. A file that is not there at all is simply missing. A file whose
// write failed for a cause that lasts (mode 0444, a link into a folder the process may not write,
// a read-only file system, a folder in its place) is left as it is for the rest of the run as well;
// one whose write failed for a passing cause (a full disk) takes the next write, so that a change
// made once space is freed is kept. Each file is reported once, and again should a cause that
// lasts follow a passing one.
// Thread-safe; the handler runs on the thread that found the file, or on the one installing it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

enum class SettingsFileFault {
  kUnreadable,   // left as it is for the run
  kUnwritable,   // a write failed for a cause that lasts: left as it is for the run
  kWriteFailed,  // a write failed for a passing cause: the next is tried
};

using UnreadableFileHandler =
    std::function<void(const std::filesystem::path& file, SettingsFileFault fault, const std::error_code& error)>;

// Replaces the handler and hands it every file found so far.
void SetUnreadableFileHandler(UnreadableFileHandler handler);

// The file's bytes; nothing when it is missing or cannot be read (then it is noted, and reported
// the first time).
std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path);

// Notes a file whose write failed with `error`: reported the first time, and left unwritten from
// now on when the cause lasts.
void NoteUnwritableSettingsFile(const std::filesystem::path& path, const std::error_code& error);

// True for a file found unreadable, or unwritable for a cause that lasts, during this run, under
// any spelling of its path.
bool IsLeftUnwritten(const std::filesystem::path& path);
