#pragma once
// Tests of a file's kind, access and content. Stateless; any thread may call them.
#include <string>

// Attributes readable and none of folder, system (devices, sockets, FIFOs) and offline.
bool IsPlainFile(const std::wstring& path);
bool IsReadOnly(const std::wstring& path);
// Whether the file can be opened for reading and writing (for reading only). Linux has no
// mandatory share modes, so a file another process holds open is not told apart.
bool CanOpenExclusive(const std::wstring& path);
bool CanOpenExclusiveRead(const std::wstring& path);
// Lower-case hexadecimal MD5 of the file's content; 32 zeros when it cannot be read.
std::wstring FileMd5Text(const std::wstring& path);
// True when both files can be read and their content is the same.
bool SameFileContent(const std::wstring& a, const std::wstring& b);
