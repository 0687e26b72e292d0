#pragma once
// Small file operations of the program's data and output folders. Stateless; any thread may call
// them.
#include <cstdint>
#include <string>

// 0 when the file cannot be found.
std::uint64_t GetFileSizeOf(const std::wstring& path);
// Replaces the target by the source's content and removes the source. When the copy fails the
// source is kept, so nothing is lost; false then.
bool MoveFileReplacing(const std::wstring& source, const std::wstring& target);
// Deletes the files directly in the folder (given with its trailing '/'); sub-folders and their
// content stay.
void DeleteFilesInFolder(const std::wstring& folder);
// Deletes "welcome.mp3" from the watermark folder.
void DeleteWelcomeSound();
// Writes the bytes as they are to a new file at GetLogFilePath, making the log folder first.
bool WriteLogFile(const std::string& text);
