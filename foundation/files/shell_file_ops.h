#pragma once
// Moving, copying and deleting through the shell's file operation (never a dialog, never a
// recycle bin), folder clearing and the writable-folder probe. Stateless; any thread may call them.
#include <string>

// With renameOnCollision an existing target is kept and the item gets a free name beside it.
bool ShellMoveFile(const std::wstring& from, const std::wstring& to, bool renameOnCollision);
bool ShellCopyFile(const std::wstring& from, const std::wstring& to, bool renameOnCollision);
bool ShellDeleteFile(const std::wstring& path);

// Deletes the folder's files, recursing into sub-folders (and removing them with
// removeSubfolders). Symbolic links are removed, never followed. An empty text or the root is
// refused. Always true otherwise.
bool DeleteDirContents(const std::wstring& folder, bool removeSubfolders);
bool DeleteDirTree(const std::wstring& folder, bool removeSubfolders);
// True when a probe file could be created in the folder (it is deleted again).
bool IsDirWritable(const std::wstring& folder);
