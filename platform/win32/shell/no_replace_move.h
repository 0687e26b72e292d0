#pragma once
// Moving and copying onto a name that must not be replaced: the name is claimed atomically, so a
// file that appears there meanwhile is never overwritten. Results are C library error codes (0 on
// success, EEXIST when the name is taken, EXDEV when a rename would cross file systems).
// Threading: every function may be called from any thread.
#include <filesystem>

// renameat2 with RENAME_NOREPLACE.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
// Copies `from` (a file, a link or a whole folder) to the new name `to` with an exclusive create.
int CopyExclusive(const std::filesystem::path& from, const std::filesystem::path& to);
// A rename without replacing; across file systems an exclusive copy, then the source removed.
int MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);
