#include "app/filelist/FileListItem.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "app/helpers/display_texts.h"
#include "app/helpers/text_conversions.h"
#include "app/paths/app_file_helpers.h"

std::wstring FormatFileDate(std::int64_t unixSeconds) {
  std::tm parts{};
  if (unixSeconds != 0) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    localtime_r(&time, &parts);
    parts.tm_year += 1900;
    parts.tm_mon += 1;
  }
  wchar_t text[64];
  std::swprintf(text, 64, L"%04d/%02d/%02d/ %02d:%02d:%02d", parts.tm_year, parts.tm_mon, parts.tm_mday,
                parts.tm_hour, parts.tm_min, parts.tm_sec);
  return text;
}

FileListItem MakeFileListItem(const std::wstring& path, double seconds) {
  FileListItem item;
  item.path = path;
  item.duration = seconds > 0 ? static_cast<std::uint64_t>(seconds) : 0;
  struct stat info {};
  const bool found = ::stat(WideToOem(path).c_str(), &info) == 0;
  item.date = FormatFileDate(found ? static_cast<std::int64_t>(info.st_mtime) : 0);
  item.size = FormatFileSize(GetFileSizeOf(path));
  item.time = FormatDuration(static_cast<std::uint32_t>(item.duration));
  return item;
}
