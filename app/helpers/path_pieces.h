#pragma once
// The pieces of a file path as the program's lists and dialogs show them. The separator is '/'.
// Stateless; any thread may call them.
#include <string>

// The path up to and including its last '/'; the whole path when it has none.
std::wstring GetFolderOfPath(const std::wstring& path);
// The file's name; without keepExtension cut at the name's last dot (a name without a dot is
// kept whole).
std::wstring GetFileTitleOfPath(const std::wstring& path, bool keepExtension);
// The text after the last dot of the file's name, case kept; empty when the name has no dot (a dot
// in a folder name does not count).
std::wstring GetFileExtension(const std::wstring& path);

// The pattern of the characters a file name may not hold: one character class of backslash,
// slash, colon, asterisk, question mark, double quote, less-than, greater-than and vertical bar.
std::wstring InitFileNameRegex();
// True when `name` holds one of those characters.
bool HasRefusedFileNameCharacter(const std::wstring& name);
