#include "tests/uikit/controls/webkit/late_network_thread.h"

#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace web_test {
namespace {

// The engine names the thread its network service runs on.
pid_t NetworkThread() {
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name == "NetworkService") return static_cast<pid_t>(std::stol(task.path().filename().string()));
  }
  return 0;
}

// In the forked helper: only system calls from here on.
[[noreturn]] void HoldFromHelper(pid_t thread, int ms, int done) {
  char held = 0;
  if (ptrace(PTRACE_SEIZE, thread, nullptr, nullptr) == 0 && ptrace(PTRACE_INTERRUPT, thread, nullptr, nullptr) == 0) {
    int status = 0;
    held = waitpid(thread, &status, __WALL) == thread ? 1 : 0;
  }
  (void)!write(done, &held, 1);
  close(done);
  const timespec still{ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&still, nullptr);
  if (held) ptrace(PTRACE_DETACH, thread, nullptr, nullptr);
  _exit(0);
}

}  // namespace

// A thread of one's own process can only be held from another process: a forked helper holds it
// and lets go after `ms`; this process is not made to wait for the helper.
bool HoldNetworkThread(int ms) {
  const pid_t thread = NetworkThread();
  int pipeEnds[2];
  if (thread == 0 || pipe(pipeEnds) != 0) {
    fprintf(stderr, "no network thread to hold\n");
    return false;
  }
  prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
  const pid_t helper = fork();
  if (helper == 0) HoldFromHelper(thread, ms, pipeEnds[1]);
  close(pipeEnds[1]);
  char held = 0;
  if (helper < 0 || read(pipeEnds[0], &held, 1) != 1) held = 0;
  close(pipeEnds[0]);
  if (!held) fprintf(stderr, "the network thread could not be held\n");
  return held != 0;
}

}  // namespace web_test
