#include "platform/win32/process/job_object.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win32/process/process.h"
#include "platform/win32/shell/last_error.h"

namespace {

constexpr int kGuardPollMs = 200;
constexpr unsigned kFirstDescriptorToClose = 3;

void WakeGuard(int) {}

// Runs in the forked guard: only async-signal-safe calls from here on.
[[noreturn]] void GuardGroup(pid_t owner, pid_t group) {
  ::syscall(SYS_close_range, kFirstDescriptorToClose, ~0U, 0);
  struct sigaction wake{};
  wake.sa_handler = WakeGuard;
  ::sigaction(SIGTERM, &wake, nullptr);
  sigset_t unblock;
  ::sigemptyset(&unblock);
  ::sigaddset(&unblock, SIGTERM);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  // The signal comes when the thread that made the guard ends; the owner may live on (then the
  // guard is handed to another of its threads), so the parent id decides.
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  for (;;) {
    if (::getppid() != owner) {
      ::kill(-group, SIGKILL);
      ::_exit(0);
    }
    if (::kill(-group, 0) != 0 && errno == ESRCH) ::_exit(0);  // the group ended by itself
    ::poll(nullptr, 0, kGuardPollMs);
  }
}

class JobObject : public KernelObject {
 public:
  ~JobObject() override {
    {
      std::lock_guard lock(mutex_);
      if (killOnClose_) KillAll();
      for (const auto& guard : guards_)
        if (!guard->ended) ::kill(guard->pid, SIGKILL);
    }
    for (const auto& guard : guards_) guard->reaper.join();
  }

  void SetKillOnClose(bool on) {
    std::lock_guard lock(mutex_);
    killOnClose_ = on;
    if (on)
      for (pid_t group : groups_) StartGuard(group);
  }

  BOOL Assign(pid_t group) {
    std::lock_guard lock(mutex_);
    groups_.push_back(group);
    if (killOnClose_) StartGuard(group);
    return TRUE;
  }

  void Terminate() {
    std::lock_guard lock(mutex_);
    KillAll();
  }

 private:
  void KillAll() {
    for (pid_t group : groups_) ::kill(-group, SIGKILL);
  }

  // A guard ends by itself once its group is gone; it is reaped then, not when the job closes
  // (a job may live as long as the program). Until it is reaped its id cannot name another
  // process, so the job may still signal it.
  struct Guard {
    pid_t pid;
    bool ended = false;
    std::thread reaper;
  };

  void StartGuard(pid_t group) {
    const pid_t owner = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) GuardGroup(owner, group);
    if (pid < 0) return;
    auto guard = std::make_unique<Guard>();
    guard->pid = pid;
    guard->reaper = std::thread([this, g = guard.get()] {
      siginfo_t info{};
      while (::waitid(P_PID, static_cast<id_t>(g->pid), &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
      }
      std::lock_guard lock(mutex_);
      g->ended = true;
      ::waitpid(g->pid, nullptr, 0);
    });
    guards_.push_back(std::move(guard));
  }

  std::mutex mutex_;
  bool killOnClose_ = false;
  std::vector<pid_t> groups_;
  std::vector<std::unique_ptr<Guard>> guards_;
};

BOOL FailInvalid() {
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

}  // namespace

HANDLE CreateJobObjectW(void*, LPCWSTR) { return RegisterHandle(std::make_shared<JobObject>()); }

BOOL SetInformationJobObject(HANDLE job, int infoClass, void* info, DWORD length) {
  auto object = LookupHandleAs<JobObject>(job);
  if (!object) return FailInvalid();
  if (infoClass != JobObjectExtendedLimitInformation || !info || length < sizeof(JOBOBJECT_EXTENDED_LIMIT_INFORMATION)) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  const auto* limits = static_cast<const JOBOBJECT_EXTENDED_LIMIT_INFORMATION*>(info);
  if (limits->BasicLimitInformation.LimitFlags & ~JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  object->SetKillOnClose(limits->BasicLimitInformation.LimitFlags & JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE);
  return TRUE;
}

BOOL AssignProcessToJobObject(HANDLE job, HANDLE process) {
  auto object = LookupHandleAs<JobObject>(job);
  const DWORD pid = GetProcessId(process);
  if (!object || pid == 0) return FailInvalid();
  return object->Assign(static_cast<pid_t>(pid));
}

BOOL TerminateJobObject(HANDLE job, UINT) {
  auto object = LookupHandleAs<JobObject>(job);
  if (!object) return FailInvalid();
  object->Terminate();
  return TRUE;
}
