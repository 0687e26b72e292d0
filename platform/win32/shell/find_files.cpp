#include "platform/win32/shell/find_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"

namespace {

class FindObject : public KernelObject {
 public:
  std::vector<std::string> names;  // matching entries, in listing order
  std::string folder;              // ends in '/', or empty for the working directory
  size_t next = 0;
};

bool Describe(const std::string& path, const std::string& leaf, WIN32_FIND_DATAW* data) {
  struct statx sx{};
  if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  *data = WIN32_FIND_DATAW{};
  data->dwFileAttributes = GetFileAttributesW(WideFromNative(path).c_str());
  if (data->dwFileAttributes == INVALID_FILE_ATTRIBUTES) return false;
  auto toTime = [](const statx_timestamp& t) { return FileTimeFromUnix(timespec{t.tv_sec, t.tv_nsec}); };
  data->ftLastWriteTime = toTime(sx.stx_mtime);
  data->ftLastAccessTime = toTime(sx.stx_atime);
  data->ftCreationTime = (sx.stx_mask & STATX_BTIME) ? toTime(sx.stx_btime) : data->ftLastWriteTime;
  if (!(data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    data->nFileSizeHigh = static_cast<DWORD>(sx.stx_size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(sx.stx_size & 0xFFFFFFFF);
  }
  const std::wstring name = WideFromNative(leaf).substr(0, MAX_PATH - 1);
  std::wmemcpy(data->cFileName, name.c_str(), name.size() + 1);
  return true;
}

bool Matches(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*" || pattern == "*") return true;
  return ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

// Describes entries from `next` on until one still exists (entries may vanish while listing).
BOOL DescribeNext(FindObject& find, WIN32_FIND_DATAW* data) {
  while (find.next < find.names.size()) {
    const std::string& leaf = find.names[find.next++];
    if (Describe(find.folder + leaf, leaf, data)) return TRUE;
  }
  SetLastError(ERROR_NO_MORE_FILES);
  return FALSE;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
  if (!pattern || !*pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string text = NativeFromWide(pattern);
  auto find = std::make_shared<FindObject>();
  const auto slash = text.find_last_of('/');
  find->folder = slash == std::string::npos ? "" : text.substr(0, slash + 1);
  const std::string leaf = slash == std::string::npos ? text : text.substr(slash + 1);
  if (leaf.find_first_of("*?") == std::string::npos) {
    // No wildcard: the single entry the text names (a trailing '/' names nothing, as on Windows).
    if (!leaf.empty()) find->names.push_back(leaf);
  } else {
    DIR* dir = ::opendir(find->folder.empty() ? "." : find->folder.c_str());
    if (!dir) {
      FailWithErrno();
      return INVALID_HANDLE_VALUE;
    }
    while (dirent* entry = ::readdir(dir))
      if (Matches(leaf, entry->d_name)) find->names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  if (!DescribeNext(*find, data)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return RegisterHandle(find);
}

BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data) {
  auto find = LookupHandleAs<FindObject>(search);
  if (!find || !data) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return DescribeNext(*find, data);
}

BOOL FindClose(HANDLE search) {
  if (!LookupHandleAs<FindObject>(search)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return CloseHandle(search);
}
