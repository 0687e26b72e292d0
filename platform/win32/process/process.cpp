#include "platform/win32/process/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/child/child_end.h"
#include "platform/child/child_spawn.h"
#include "platform/win32/shell/last_error.h"
#include "platform/win32/shell/native_text.h"

extern char** environ;

namespace {

constexpr int kFirstUninheritedDescriptor = 3;
constexpr DWORD kSignalExitBase = 128;

class ProcessObject : public KernelObject {
 public:
  explicit ProcessObject(pid_t pid) : end_(pid) {}
  ~ProcessObject() override {
    std::lock_guard lock(mutex_);
    if (!exitCode_) {
      // Closing the handle does not end the child; it is reaped once it ends so it leaves no zombie.
      std::thread([pid = end_.Pid()] { ::waitpid(pid, nullptr, 0); }).detach();
    }
  }

  pid_t pid() const { return end_.Pid(); }
  int EndDescriptor() const { return end_.Descriptor(); }

  DWORD Wait(DWORD milliseconds) override {
    if (milliseconds != INFINITE && !end_.EndsWithin(std::chrono::milliseconds(milliseconds)))
      return Reap(false) ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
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
    if (::kill(end_.Pid(), SIGKILL) != 0 && errno != ESRCH) return FailWithErrno();
    return TRUE;
  }

 private:
  // Collects the exit status once; true when the process has ended.
  bool Reap(bool block) {
    std::lock_guard lock(mutex_);
    if (exitCode_) return true;
    const std::optional<ChildExit> exit = end_.Reap(block);
    if (!exit) return false;
    if (exit->how == ChildExit::How::Exited) exitCode_ = static_cast<DWORD>(exit->value);
    else if (terminateCode_) exitCode_ = *terminateCode_;
    else if (exit->how == ChildExit::How::Signalled) exitCode_ = kSignalExitBase + static_cast<DWORD>(exit->value);
    else exitCode_ = kSignalExitBase;  // reaped by somebody else: its status is lost
    return true;
  }

  ChildEnd end_;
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
  // Each child leads a process group of its own.
  ChildSpawnAttributes attributes(POSIX_SPAWN_SETPGROUP);
  ::posix_spawnattr_setpgroup(attributes.get(), 0);
  pid_t pid = 0;
  const bool searchPath = program.find('/') == std::string::npos;
  const int err =
      searchPath ? ::posix_spawnp(&pid, program.c_str(), descriptors.get(), attributes.get(), argv.data(), environ)
                 : ::posix_spawn(&pid, program.c_str(), descriptors.get(), attributes.get(), argv.data(), environ);
  if (err != 0) {
    SetLastError(Win32ErrorFromErrno(err));
    return FALSE;
  }
  info->hProcess = RegisterHandle(std::make_shared<ProcessObject>(pid));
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

int ProcessEndDescriptor(HANDLE process) {
  auto object = LookupHandleAs<ProcessObject>(process);
  return object ? object->EndDescriptor() : -1;
}

DWORD GetProcessId(HANDLE process) {
  auto object = LookupHandleAs<ProcessObject>(process);
  return object ? static_cast<DWORD>(object->pid()) : 0;
}
