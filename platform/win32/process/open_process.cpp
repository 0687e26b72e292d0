#include "platform/win32/process/open_process.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>

#include "platform/win32/shell/last_error.h"

namespace {

// The process's pidfd turns readable when it ends.
class WatchedProcess : public KernelObject {
 public:
  explicit WatchedProcess(int pidfd) : pidfd_(pidfd) {}
  ~WatchedProcess() override { ::close(pidfd_); }

  DWORD Wait(DWORD milliseconds) override {
    pollfd p{pidfd_, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      int timeout = -1;
      if (milliseconds != INFINITE) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        timeout = static_cast<int>(left.count() > 0 ? left.count() : 0);
      }
      const int n = ::poll(&p, 1, timeout);
      if (n > 0) return WAIT_OBJECT_0;
      if (n == 0) return WAIT_TIMEOUT;
      if (errno != EINTR) return WAIT_FAILED;
    }
  }

 private:
  int pidfd_;
};

}  // namespace

HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
  if ((access & ~SYNCHRONIZE) != 0 || processId == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
  if (pidfd < 0) {
    SetLastError(Win32ErrorFromErrno(errno));
    return nullptr;
  }
  return RegisterHandle(std::make_shared<WatchedProcess>(pidfd));
}
