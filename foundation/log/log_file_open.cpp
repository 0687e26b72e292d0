#include "foundation/log/log_file_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr mode_t kNewLogMode = 0666;

bool IsRegular(const struct stat& status) { return S_ISREG(status.st_mode); }

}  // namespace

int OpenLogForAppend(const std::string& path) {
  // Refused before the open where possible: opening some devices acts on them.
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !IsRegular(before)) {
    errno = EINVAL;
    return -1;
  }
  // Something else may take the name meanwhile: the open must not wait for it either.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, kNewLogMode);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !IsRegular(opened)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}
