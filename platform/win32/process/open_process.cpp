#include "platform/win32/process/open_process.h"

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>

#include "platform/win32/shell/last_error.h"

namespace {

constexpr DWORD kKnownAccess = PROCESS_VM_READ | PROCESS_QUERY_INFORMATION | SYNCHRONIZE;

// Names the process by its id; opened to be waited for, it holds the process's pidfd, which turns
// readable when the process ends.
class OpenedProcess : public KernelObject {
 public:
  OpenedProcess(DWORD pid, int pidfd) : pid(pid), pidfd_(pidfd) {}
  ~OpenedProcess() override {
    if (pidfd_ >= 0) ::close(pidfd_);
  }

  DWORD Wait(DWORD milliseconds) override {
    if (pidfd_ < 0) {
      SetLastError(ERROR_ACCESS_DENIED);
      return WAIT_FAILED;
    }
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

  const DWORD pid;

 private:
  int pidfd_;
};

}  // namespace

HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
  if ((access & ~kKnownAccess) != 0 || processId == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int pidfd = -1;
  if (access & SYNCHRONIZE) {
    pidfd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processId), 0));
    if (pidfd < 0) {
      SetLastError(Win32ErrorFromErrno(errno));
      return nullptr;
    }
  } else if (::access(("/proc/" + std::to_string(processId)).c_str(), F_OK) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return RegisterHandle(std::make_shared<OpenedProcess>(processId, pidfd));
}

DWORD ProcessIdOfHandle(HANDLE process) {
  const auto opened = LookupHandleAs<OpenedProcess>(process);
  return opened ? opened->pid : 0;
}
