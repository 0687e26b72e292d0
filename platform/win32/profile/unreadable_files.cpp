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

bool LeavesUnwritten(SettingsFileFault fault) { return fault != SettingsFileFault::kWriteFailed; }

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

// A write failure the next write would meet again.
bool Lasts(const std::error_code& error) {
  return error == std::errc::permission_denied || error == std::errc::operation_not_permitted ||
         error == std::errc::read_only_file_system || error == std::errc::is_a_directory;
}

// Notes the file once, and again when a fault that leaves it unwritten follows a passing one; the
// handler hears of each.
void Note(const std::filesystem::path& path, SettingsFileFault fault, const std::error_code& error) {
  UnreadableFiles& files = Files();
  std::lock_guard call(files.calling);
  {
    std::lock_guard hold(files.lock);
    const auto [found, added] = files.found.emplace(Normal(path), Found{fault, error});
    if (!added) {
      if (LeavesUnwritten(found->second.fault) || !LeavesUnwritten(fault)) return;
      found->second = Found{fault, error};
    }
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
  Note(path, Lasts(error) ? SettingsFileFault::kUnwritable : SettingsFileFault::kWriteFailed, error);
}

bool IsLeftUnwritten(const std::filesystem::path& path) {
  UnreadableFiles& files = Files();
  const std::filesystem::path normal = Normal(path);
  std::lock_guard hold(files.lock);
  const auto found = files.found.find(normal);
  return found != files.found.end() && LeavesUnwritten(found->second.fault);
}
