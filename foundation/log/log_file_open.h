#pragma once
// Opening a log for appending without ever waiting: only a regular file, or a new one, is opened as
// a log (see OpenRegularFile), as a device would take the lines elsewhere. Thread-safe (no state).
#include <string>

// A descriptor open for appending to the file at `path` (created when missing), blocking as a
// file does once open; -1, with errno set, when it cannot be opened or is not a regular file.
int OpenLogForAppend(const std::string& path);
