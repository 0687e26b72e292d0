#pragma once
// Path texts: separators, comparison forms and the parts of a path. The program's separator is
// '/': functions that normalise turn every '\' into '/'. Stateless; any thread may call them.
#include <string>

void NormalizePath(std::wstring& path);
// '\' becomes '/', except a leading "\\" of a text of three or more characters.
std::wstring ToForwardSlashes(const std::wstring& path);
// Removes one trailing '/' or '\' from the argument and returns a copy of the result.
std::wstring StripTrailingSeparator(std::wstring& path);
// The form in which two paths are compared: normalised, one trailing separator removed. Letter
// case is kept: Linux file names differ by case.
void CanonicalPath(std::wstring& path);
std::wstring CanonicalPathCopy(const std::wstring& path);
// Appends '/' to a non-empty text that ends in no separator.
void AppendSlash(std::wstring& path);
void EnsureTrailingSeparator(std::wstring& path);

// False only for a null path; when the system cannot make the path absolute `out` is empty.
bool GetFullPath(const wchar_t* path, std::wstring& out);
bool FileExists(const std::wstring& path);
bool IsDirectory(const std::wstring& path);
std::wstring FileNameOf(const std::wstring& path);
// With its dot; empty when there is none.
std::wstring ExtensionOf(const std::wstring& path);
// The path without its last component and separator; the root "/" is returned as it is.
std::wstring DirOfPath(const std::wstring& path);
// The folder of a file, ending in '/'; a folder or the root is returned as it is; "" for a bare name.
std::wstring GetFileDir(const std::wstring& path);
bool GetParentDir(const std::wstring& path, std::wstring& out);
bool GetLastPathComponent(const std::wstring& path, std::wstring& out);
// Splits the absolute form of a path: drive "/" for an absolute path, dir relative to it ending
// in '/', name, ext with its dot, the last folder's name, and folder = drive + dir.
bool SplitPath(const std::wstring& path, std::wstring& drive, std::wstring& dir, std::wstring& name,
               std::wstring& ext, std::wstring& lastDir, std::wstring& folder);
// Folder + name + the new extension (which carries its own dot); empty when SplitPath fails.
std::wstring ReplaceExtension(const std::wstring& path, const std::wstring& newExt);

enum PathAppendOperation { kPathPrefix = 0, kPathSuffix = 1, kPathBoth = 2 };
// Puts `text` before, after or around the file's stem; the result is absolute against the
// process's initial working directory. False with an error text in `out` for another operation.
bool PathAppendName(const std::wstring& text, int operation, const std::wstring& path, std::wstring& out);
