#pragma once
// Renaming a recorded file in its own folder, keeping its extension: the steps the file list's
// rename in place and the rename dialog share. A blank name or one holding a refused character is
// refused before anything is touched; an existing file under the new name is never replaced (also
// when it appears between the check and the move).
//
// Stateless; user-interface thread in practice (it touches the disk).
#include <string>

#include "platform/win32/core/types.h"

enum class RenameOutcome { kRenamed, kIllegalName, kTargetExists, kFailed };

struct RenameResult {
  RenameOutcome outcome = RenameOutcome::kFailed;
  std::wstring newPath;  // the path the file has, or would have had, under the new name
  DWORD error = 0;       // the system's error when the move failed
};

// The path of `path` renamed to `newName` (no folder, no extension): a file without an extension
// gets none, rather than a trailing dot.
std::wstring RenamedPath(const std::wstring& path, const std::wstring& newName);
// Moves the file at `path` to RenamedPath(path, newName).
RenameResult RenameFileKeepingExtension(const std::wstring& path, const std::wstring& newName);
