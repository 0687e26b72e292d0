#include "platform/win32/profile/unreadable_files.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/win32/profile/atomic_file.h"

namespace {

struct Found {
  SettingsFileFault fault;
  std::error_code error;
};

struct UnreadableFiles {
  std::mutex lock;
  std::map<std::filesystem::path, Found> found;  // by the file's own path
  // Held while the handler is replaced or runs and while a file is noted, so that no handler runs
  // once replaced and each file is handed over once.
  std::mutex calling;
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

// Notes the file once; the handler hears of it the first time.
void Note(const std::filesystem::path& path, SettingsFileFault fault, const std::error_code& error) {
  UnreadableFiles& files = Files();
  std::lock_guard call(files.calling);
  {
    std::lock_guard hold(files.lock);
    if (!files.found.emplace(Normal(path), Found{fault, error}).second) return;
  }
  if (files.handler) files.handler(path, fault, error);
}

}  // namespace

void SetUnreadableFileHandler(UnreadableFileHandler handler) {
  UnreadableFiles& files = Files();
  std::lock_guard call(files.calling);
  files.handler = std::move(handler);
  std::vector<std::pair<std::filesystem::path, Found>> found;
  {
    std::lock_guard hold(files.lock);
    found.assign(files.found.begin(), files.found.end());
  }
  if (files.handler)
    for (const auto& [file, what] : found) files.handler(file, what.fault, what.error);
}

std::optional<std::string> ReadSettingsFile(const std::filesystem::path& path) {
  std::error_code error;
  std::optional<std::string> bytes = ReadWholeFile(path, error);
  if (bytes || error == std::errc::no_such_file_or_directory) return bytes;
  Note(path, SettingsFileFault::kUnreadable, error);
  return std::nullopt;
}

void NoteUnwritableSettingsFile(const std::filesystem::path& path, const std::error_code& error) {
  Note(path, SettingsFileFault::kUnwritable, error);
}

bool IsLeftUnwritten(const std::filesystem::path& path) {
  UnreadableFiles& files = Files();
  const std::filesystem::path normal = Normal(path);
  std::lock_guard hold(files.lock);
  return files.found.contains(normal);
}
