#include "platform/win32/process/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"

extern char** environ;

namespace {

constexpr int kFirstUninheritedDescriptor = 3;
constexpr DWORD kSignalExitBase = 128;

class ProcessObject : public KernelObject {
 public:
  ProcessObject(pid_t pid, int pidfd) : pid_(pid), pidfd_(pidfd) {}
  ~ProcessObject() override {
    if (pidfd_ >= 0) ::close(pidfd_);
    std::lock_guard lock(mutex_);
    if (!exitCode_) {
      // Closing the handle does not end the child; it is reaped once it ends so it leaves no zombie.
      std::thread([pid = pid_] { ::waitpid(pid, nullptr, 0); }).detach();
    }
  }

  pid_t pid() const { return pid_; }

  DWORD Wait(DWORD milliseconds) override {
    if (milliseconds != INFINITE && !ReadyWithin(milliseconds)) return Reap(false) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
    return Reap(true) ? WAIT_OBJECT_0 : WAIT_FAILED;
  }

  DWORD ExitCode() {
    Reap(false);
    std::lock_guard lock(mutex_);
    return exitCode_ ? *exitCode_ : STILL_ACTIVE;
  }

  BOOL Terminate(UINT code) {
    {
      std::lock_guard lock(mutex_);
      if (exitCode_) return TRUE;
      terminateCode_ = code;
    }
    if (::kill(pid_, SIGKILL) != 0 && errno != ESRCH) return FailWithErrno();
    return TRUE;
  }

 private:
  bool ReadyWithin(DWORD milliseconds) {
    if (pidfd_ < 0) return false;
    pollfd p{pidfd_, POLLIN, 0};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      const int n = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
      if (n > 0) return true;
      if (n == 0 || errno != EINTR) return false;
    }
  }

  // Collects the exit status once; true when the process has ended.
  bool Reap(bool block) {
    std::lock_guard lock(mutex_);
    if (exitCode_) return true;
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    // Reaped by somebody else (the kernel, were SIGCHLD ignored after all): ended, its status lost.
    if (r < 0 && errno == ECHILD) {
      exitCode_ = terminateCode_ ? *terminateCode_ : kSignalExitBase;
      return true;
    }
    if (r != pid_) return false;
    if (WIFEXITED(status)) exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
    else if (terminateCode_) exitCode_ = *terminateCode_;
    else exitCode_ = kSignalExitBase + static_cast<DWORD>(WTERMSIG(status));
    return true;
  }

  pid_t pid_;
  int pidfd_;
  std::mutex mutex_;
  std::optional<DWORD> exitCode_;
  std::optional<DWORD> terminateCode_;
};

// posix_spawn file actions that give the child exactly these three standard descriptors.
class StdDescriptors {
 public:
  explicit StdDescriptors(const STARTUPINFOW* startup) {
    ::posix_spawn_file_actions_init(&actions_);
    const bool named = startup && (startup->dwFlags & STARTF_USESTDHANDLES);
    if (named) {
      const HANDLE handles[3] = {startup->hStdInput, startup->hStdOutput, startup->hStdError};
      for (int target = 0; target < 3; ++target) {
        auto object = LookupHandle(handles[target]);
        const int fd = object ? object->Descriptor() : -1;
        keep_[target] = object;
        if (fd >= 0) ::posix_spawn_file_actions_adddup2(&actions_, fd, target);
        else ::posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", target == 0 ? O_RDONLY : O_WRONLY, 0);
      }
    }
    ::posix_spawn_file_actions_addclosefrom_np(&actions_, kFirstUninheritedDescriptor);
  }
  ~StdDescriptors() { ::posix_spawn_file_actions_destroy(&actions_); }
  StdDescriptors(const StdDescriptors&) = delete;
  StdDescriptors& operator=(const StdDescriptors&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  std::shared_ptr<KernelObject> keep_[3];  // the handles stay open until the child has its copies
};

// A launcher may pass SIGCHLD on ignored, and an exec keeps it so: the kernel then reaps every
// child at its end, and no exit status (a failed opener's among them) could ever be read.
void KeepChildStatuses() {
  struct sigaction current {};
  if (::sigaction(SIGCHLD, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) ::signal(SIGCHLD, SIG_DFL);
}

}  // namespace

BOOL CreateProcessW(LPCWSTR applicationName, const std::vector<std::wstring>& arguments, BOOL, DWORD,
                    LPCWSTR currentDirectory, const STARTUPINFOW* startup, PROCESS_INFORMATION* info) {
  if (!applicationName || !*applicationName || !info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *info = PROCESS_INFORMATION{nullptr, nullptr, 0, 0};
  const std::string program = NativeFromWide(applicationName);
  std::vector<std::string> strings{program};
  for (const auto& argument : arguments) strings.push_back(NativeFromWide(argument));
  std::vector<char*> argv;
  for (auto& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  KeepChildStatuses();
  StdDescriptors descriptors(startup);
  if (currentDirectory && *currentDirectory)
    ::posix_spawn_file_actions_addchdir_np(descriptors.get(), NativeFromWide(currentDirectory).c_str());
  posix_spawnattr_t attributes;
  ::posix_spawnattr_init(&attributes);
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF);
  ::posix_spawnattr_setpgroup(&attributes, 0);
  // The program may ignore SIGPIPE, which an exec keeps: a child starts with the default, as every
  // program expects to.
  sigset_t defaults;
  ::sigemptyset(&defaults);
  ::sigaddset(&defaults, SIGPIPE);
  ::posix_spawnattr_setsigdefault(&attributes, &defaults);
  pid_t pid = 0;
  const bool searchPath = program.find('/') == std::string::npos;
  const int err =
      searchPath ? ::posix_spawnp(&pid, program.c_str(), descriptors.get(), &attributes, argv.data(), environ)
                 : ::posix_spawn(&pid, program.c_str(), descriptors.get(), &attributes, argv.data(), environ);
  ::posix_spawnattr_destroy(&attributes);
  if (err != 0) {
    SetLastError(Win32ErrorFromErrno(err));
    return FALSE;
  }
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (pidfd >= 0) ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
  info->hProcess = RegisterHandle(std::make_shared<ProcessObject>(pid, pidfd));
  info->dwProcessId = static_cast<DWORD>(pid);
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  auto object = LookupHandleAs<ProcessObject>(process);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return object->Terminate(exitCode);
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
  auto object = LookupHandleAs<ProcessObject>(process);
  if (!object || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = object->ExitCode();
  return TRUE;
}

DWORD GetProcessId(HANDLE process) {
  auto object = LookupHandleAs<ProcessObject>(process);
  return object ? static_cast<DWORD>(object->pid()) : 0;
}
