#include "tests/support/bound_child.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

namespace {

// PATH is searched before the fork: the child of a threaded process may only make plain system
// calls until it runs the program.
std::string ProgramPath(const char* name) {
  const std::string program = name;
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return program;
}

}  // namespace

pid_t SpawnBoundChild(char* const argv[], char* const envp[], const std::array<int, 3>& stdio) {
  const std::string program = ProgramPath(argv[0]);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have ended before the line above.
  if (getppid() != parent) _exit(127);
  for (int target = 0; target < 3; ++target)
    if (stdio[target] >= 0 && dup2(stdio[target], target) < 0) _exit(127);
  close_range(3, ~0U, 0);
  execve(program.c_str(), argv, envp);
  _exit(127);
}

void EndBoundChild(pid_t pid, std::chrono::milliseconds grace) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  const auto giveUp = std::chrono::steady_clock::now() + grace;
  while (waitpid(pid, nullptr, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= giveUp) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
