#pragma once
// Path pieces, file sizes and output names of the media classes. Paths are '/'-separated.
// Threading: any thread; MCMakeUniqueName serialises its search itself.
#include <cstdint>
#include <string>

// The text after the last '.' of the whole path (a dotted folder counts), empty without one.
std::wstring MCGetFileExtW(const std::wstring& path);
std::string MCGetFileExtA(const std::string& path);
// The file name without its last extension.
std::wstring MCGetFileStemW(const std::wstring& path);
std::string MCGetFileStemA(const std::string& path);
// The text before the last separator; the whole text when there is none.
std::string MCGetFileDirA(const std::string& path);
// 0 when the file is not found.
std::int64_t MCGetFileSize(const std::wstring& path);

// "0", "1", "2", … on successive calls.
std::wstring MCNextNumberText();

// A name for a file made from `source` that no file has yet: the source path itself when it is
// free, else "<stem>[_convert][n].<ext>" beside it for n = none, 0, 1, … The chosen file is
// created empty so that another conversion cannot take it.
std::wstring MCMakeUniqueName(bool withSuffix, const std::wstring& source);
