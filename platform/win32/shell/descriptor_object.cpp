#include "platform/win32/shell/descriptor_object.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win32/shell/last_error.h"

DescriptorObject::~DescriptorObject() { ::close(fd_); }

BOOL DescriptorObject::Read(void* buffer, DWORD size, DWORD* done) {
  ssize_t n;
  do {
    n = ::read(fd_, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return FailWithErrno();
  if (done) *done = static_cast<DWORD>(n);
  if (n == 0 && stream_ && size > 0) {
    SetLastError(ERROR_BROKEN_PIPE);
    return FALSE;
  }
  return TRUE;
}

BOOL DescriptorObject::Write(const void* buffer, DWORD size, DWORD* done) {
  const auto* bytes = static_cast<const char*>(buffer);
  DWORD total = 0;
  while (total < size) {
    // A stream whose reader left must fail the write, not raise SIGPIPE in the whole process.
    const ssize_t n = stream_ ? ::send(fd_, bytes + total, size - total, MSG_NOSIGNAL)
                              : ::write(fd_, bytes + total, size - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (done) *done = total;
      if (errno == EPIPE || errno == ECONNRESET) {
        SetLastError(ERROR_NO_DATA);
        return FALSE;
      }
      return FailWithErrno();
    }
    total += static_cast<DWORD>(n);
  }
  if (done) *done = total;
  return TRUE;
}
