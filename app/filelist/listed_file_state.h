#pragma once
// Whether the file a list entry names is there. A file is known gone only when its folder can be
// reached and holds no such name; a folder out of reach (a drive not mounted, a share away, a
// folder the user may not read) says nothing about the file, which may come back with it. A path
// that is not absolute is gone: it is never read against the working folder.
//
// Threading: stateless; any thread.
#include <string>

enum class ListedFileState { kPresent, kGone, kUnreachable };

ListedFileState GetListedFileState(const std::wstring& path);
