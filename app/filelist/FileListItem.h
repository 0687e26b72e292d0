#pragma once
// One recorded file of the file list. The texts are made once, when the file is finished, and
// stored unchanged; the list never recomputes them.
#include <cstdint>
#include <string>

struct FileListItem {
  std::wstring path;  // the key of the list, compared exactly
  std::wstring time;  // "hh:mm:ss"
  std::wstring date;  // last-write time, "yyyy/mm/dd/ hh:mm:ss"
  std::wstring size;  // "12.34MB"
  std::uint64_t duration = 0;  // whole seconds
  bool renaming = false;       // the row's name field is being edited; never stored
};

// The item of a finished file at `path` lasting `seconds` (truncated): its last-write time and size
// are read now; a file that cannot be found gives the zero date and a size of 0 bytes.
FileListItem MakeFileListItem(const std::wstring& path, double seconds);
// The date text of a time in local time; 0 gives "0000/00/00/ 00:00:00".
std::wstring FormatFileDate(std::int64_t unixSeconds);
