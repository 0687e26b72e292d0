#include "platform/child/child_end.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

namespace {

// How often a child is looked at where the kernel gives no process descriptor.
constexpr std::chrono::milliseconds kLookEvery{10};

int OpenDescriptor(pid_t pid) {
  const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (descriptor >= 0) ::fcntl(descriptor, F_SETFD, FD_CLOEXEC);
  return descriptor;
}

}  // namespace

ChildEnd::ChildEnd(pid_t pid) : pid_(pid), descriptor_(OpenDescriptor(pid)) {}

ChildEnd::~ChildEnd() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

ChildEnd::ChildEnd(ChildEnd&& other) noexcept
    : pid_(other.pid_), descriptor_(std::exchange(other.descriptor_, -1)), exit_(other.exit_) {}

ChildEnd& ChildEnd::operator=(ChildEnd&& other) noexcept {
  if (this == &other) return *this;
  if (descriptor_ >= 0) ::close(descriptor_);
  pid_ = other.pid_;
  descriptor_ = std::exchange(other.descriptor_, -1);
  exit_ = other.exit_;
  return *this;
}

bool ChildEnd::EndsWithin(std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int wait = static_cast<int>(std::max<long long>(0, left.count()));
    if (exit_ || EndedNow()) return true;
    if (wait == 0) return false;
    if (descriptor_ >= 0) {
      pollfd readable{descriptor_, POLLIN, 0};
      const int n = ::poll(&readable, 1, wait);
      if (n > 0) return true;
      if (n == 0 || errno != EINTR) return false;
    } else {
      std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(kLookEvery, left));
    }
  }
}

// Looks without taking the status, which Reap reads.
bool ChildEnd::EndedNow() const {
  siginfo_t info{};
  if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return errno == ECHILD;
  return info.si_pid == pid_;
}

std::optional<ChildExit> ChildEnd::Reap(bool block) {
  if (exit_) return exit_;
  int status = 0;
  pid_t reaped;
  do {
    reaped = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  if (reaped < 0 && errno == ECHILD) exit_ = ChildExit{ChildExit::How::Lost, 0};
  else if (reaped != pid_) return std::nullopt;
  else if (WIFEXITED(status)) exit_ = ChildExit{ChildExit::How::Exited, WEXITSTATUS(status)};
  else exit_ = ChildExit{ChildExit::How::Signalled, WTERMSIG(status)};
  return exit_;
}
