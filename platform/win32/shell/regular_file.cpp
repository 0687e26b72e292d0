#include "platform/win32/shell/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

bool IsRegularFile(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return true;
  errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
  return false;
}

int OpenRegularFile(const std::string& path, int flags, mode_t mode) {
  struct stat before {};
  if (::stat(path.c_str(), &before) == 0 && !IsRegularFile(before)) return -1;
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !IsRegularFile(opened)) {
    const int failure = errno;
    ::close(fd);
    errno = failure;
    return -1;
  }
  const int openFlags = ::fcntl(fd, F_GETFL);
  if (openFlags >= 0) ::fcntl(fd, F_SETFL, openFlags & ~O_NONBLOCK);
  return fd;
}
