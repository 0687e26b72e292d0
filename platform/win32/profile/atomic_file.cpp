#include "platform/win32/profile/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/win32/shell/regular_file.h"

namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr size_t kReadBlockBytes = 64 * 1024;
// As many links as the system itself follows in one path.
constexpr int kMostLinksFollowed = 40;

std::string TemporaryNameFor(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  return path.string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// The file a write of `path` replaces: where a symbolic link (or a chain of them) leads, a relative
// one read from its link's folder, so that the link stays a link. Nothing, with errno set to ELOOP,
// for a chain that does not end.
std::optional<std::filesystem::path> LinkTarget(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int followed = 0; followed <= kMostLinksFollowed; ++followed) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error))) return at;
    const std::filesystem::path target = std::filesystem::read_symlink(at, error);
    if (error) return at;
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  errno = ELOOP;
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  return ReadWholeFile(path, error);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  const int fd = OpenRegularFile(path.string(), O_RDONLY);
  struct stat status {};
  if (fd < 0 || fstat(fd, &status) != 0) {
    error.assign(errno, std::generic_category());
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  std::string bytes;
  bytes.reserve(static_cast<size_t>(status.st_size));
  char block[kReadBlockBytes];
  for (;;) {
    const ssize_t got = read(fd, block, sizeof block);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      error.assign(errno, std::generic_category());
      close(fd);
      return std::nullopt;
    }
    bytes.append(block, static_cast<size_t>(got));
  }
  close(fd);
  return bytes;
}

namespace {

// Whether the file that is there may be replaced: a regular file this process may write (a rename
// in its folder would replace it all the same, mode or not). Something else (a device node a link
// leads to, a FIFO, a folder) is never replaced by a plain file.
bool MayReplace(const std::filesystem::path& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return errno == ENOENT;
  if (!IsRegularFile(status)) return false;
  // Judged by this process's effective rights, as an open would (root's override included).
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& given, std::string_view bytes) {
  const std::optional<std::filesystem::path> target = LinkTarget(given);
  if (!target) return false;
  const std::filesystem::path& path = *target;
  if (!MayReplace(path)) return false;
  const std::string temporary = TemporaryNameFor(path);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return false;
  struct stat old {};
  bool ok = WriteAll(fd, bytes);
  if (ok && stat(path.c_str(), &old) == 0) ok = fchmod(fd, old.st_mode & 07777) == 0;
  if (ok) ok = fsync(fd) == 0;
  const int savedErrno = errno;
  if (close(fd) != 0 && ok) ok = false;
  if (ok && rename(temporary.c_str(), path.c_str()) == 0) return true;
  const int failure = ok ? errno : savedErrno;
  unlink(temporary.c_str());
  errno = failure;
  return false;
}
