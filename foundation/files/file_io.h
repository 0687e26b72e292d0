#pragma once
// Whole-file reading and writing. Stateless; any thread may call them.
#include <cstdint>
#include <string>

// False for an empty path, null bytes, a count of 0, or a failed open or write.
bool WriteWholeFile(const std::wstring& path, const void* bytes, std::uint32_t count);
// The file decoded from the Chinese (GBK) code page; false when it cannot be opened.
bool ReadTextFile(const std::wstring& path, std::wstring& out);
// The same decoding into a caller's buffer of `bufferBytes` bytes; false when the file cannot be
// opened, is not smaller than the buffer or decodes to more than the buffer holds.
bool ReadTextFileInto(const std::wstring& path, wchar_t* buffer, std::uint64_t bufferBytes);
// The file's bytes taken as UTF-16LE text, without decoding (a byte-order mark stays), each
// chunk up to its first NUL character.
bool ReadFileAsWide(const std::wstring& path, std::wstring& out);
// -1 for a missing file or one that cannot be opened.
std::int64_t GetFileSizeByName(const wchar_t* path);
