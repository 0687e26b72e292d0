#pragma once
// Whole-file reads and crash-safe replacement: a file is rewritten by writing a temporary next to
// it and renaming it over the old one, so a reader (or a crash) never sees half a file.
// Thread-safe as far as the file system is; callers serialise writers of one file themselves.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// The file's bytes, or nothing when it cannot be read (missing, a folder, no permission).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);
// The same, telling why nothing was read: no_such_file_or_directory only when there is no file at
// all; is_a_directory or invalid_argument for something that is no plain file; the system's error
// of a refused open or a failed read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code& error);

// Replaces (or creates) the file with the bytes. An existing file keeps its permissions; a new
// one gets the usual ones of the process (its umask applies). A symbolic link stays as it is: the
// file it leads to is the one replaced, only when that is a regular file or nothing yet. A file
// the process may not write (mode 0444, say) and anything that is no regular file (a device node,
// a FIFO, a folder) are left as they are: EACCES, EINVAL or EISDIR. False, with errno set, on
// failure; the old file is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);
