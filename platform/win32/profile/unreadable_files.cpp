#include "platform/win32/profile/unreadable_files.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win32/profile/atomic_file.h"

namespace {

struct UnreadableFiles {
  std::mutex lock;
  std::map<std::filesystem::path, std::error_code> found;  // by the file's own path
  UnreadableFileHandler handler;
};

UnreadableFiles& Files() {
  static UnreadableFiles files;
  return files;
}

// One file named two ways (relative, through a link, with "." or "..") is still one file.
std::filesystem::path Normal(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? path.lexically_normal() : resolved;
}

}  // namespace

void SetUnreadableFileHandler(UnreadableFileHandler handler) {
  std::vector<std::pair<std::filesystem::path, std::error_code>> found;
  {
    UnreadableFiles& files = Files();
    std::lock_guard hold(files.lock);
    files.handler = handler;
    found.assign(files.found.begin(), files.found.end());
  }
  if (handler)
    for (const auto& [file, error] : found) handler(file, error);
}

std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path) {
  std::error_code error;
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (bytes || error == std::errc::no_such_file_or_directory) return bytes;
  UnreadableFileHandler handler;
  {
    UnreadableFiles& files = Files();
    std::lock_guard hold(files.lock);
    if (!files.found.emplace(Normal(path), error).second) return std::nullopt;
    handler = files.handler;
  }
  if (handler) handler(path, error);
  return std::nullopt;
}

bool IsLeftUnwritten(const std::filesystem::path& path) {
  UnreadableFiles& files = Files();
  const std::filesystem::path normal = Normal(path);
  std::lock_guard hold(files.lock);
  return files.found.contains(normal);
}
