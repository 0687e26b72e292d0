#include "app/paths/data_file_write.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "app/helpers/text_conversions.h"
#include "app/paths/data_file_read.h"
#include "platform/win32/profile/atomic_file.h"

namespace {

struct UnwrittenFiles {
  std::mutex lock;
  std::set<std::filesystem::path> paths;
};

UnwrittenFiles& Unwritten() {
  static UnwrittenFiles files;
  return files;
}

// One file named two ways (relative, with "." or "..") is still one file.
std::filesystem::path Normal(const std::wstring& path) {
  const std::filesystem::path given(WideToOem(path));
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(given, error);
  return (error ? given : absolute).lexically_normal();
}

}  // namespace

void KeepDataFileUnwritten(const std::wstring& path) {
  UnwrittenFiles& files = Unwritten();
  std::lock_guard hold(files.lock);
  files.paths.insert(Normal(path));
}

bool WriteDataFile(const std::wstring& path, std::string_view bytes) {
  {
    UnwrittenFiles& files = Unwritten();
    std::lock_guard hold(files.lock);
    if (files.paths.contains(Normal(path))) {
      errno = EACCES;
      return false;
    }
  }
  // The reader would set such a file aside as damaged at the next start.
  if (bytes.size() > kLargestDataFileBytes) {
    errno = EFBIG;
    return false;
  }
  return WriteFileAtomically(WideToOem(path), bytes);
}
