#pragma once
// The one rule for the files the program reads, appends to or replaces by name: only a regular
// file is opened or replaced. A FIFO put where such a file belongs would hold the open (or the
// first read) until a writer came, for good at start-up; opening some devices acts on them; and a
// folder is no file. Thread-safe (no state).
#include <sys/stat.h>

#include <string>

// Whether `status` is that of a regular file; when not, errno is EISDIR for a folder and EINVAL
// for anything else.
bool IsRegularFile(const struct stat& status);

// Opens `path` with `flags` (with O_CREAT, a missing file is made with `mode`) only when it names
// a regular file: looked at before the open where it can be, as opening some devices acts on
// them, and the file opened looked at again, as something else may take the name meanwhile; the
// open itself never waits. A descriptor that blocks as a file does, or -1 with errno set.
int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0);
