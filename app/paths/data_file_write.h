#pragma once
// Writing of the program's XML data files, which never replaces a file that was there but could
// not be read (see data_file_read.h): what it held is unknown, so it stays for the rest of the run.
//
// Threading: any thread.
#include <string>
#include <string_view>

// Replaces the file at `path` with the bytes, crash-safe (see WriteFileAtomically). False, with
// errno set, when it fails, when the file is kept unwritten (EACCES), or when the bytes are more
// than ReadDataFile reads (EFBIG): the program never writes a file it would refuse to read.
bool WriteDataFile(const std::wstring& path, std::string_view bytes);

// From now until the program ends, WriteDataFile refuses `path`.
void KeepDataFileUnwritten(const std::wstring& path);
