#include "tests/support/busy_cores.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

[[noreturn]] void Spin(int processor) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  sched_setaffinity(0, sizeof one, &one);
  for (std::uint64_t n = 0;; ++n) asm volatile("" : "+r"(n));
}

// Where among the allowed processors a test's loops begin. Tests that load the machine run side by
// side, each on a pair of test servers of its own: with every test on the first processors, three
// such tests made nine loops a processor, besides their three programs. The X display's number
// tells the pairs apart.
std::size_t FirstProcessor(std::size_t allowed, int cores) {
  const char* display = std::getenv("DISPLAY");
  const char* number = display ? std::strchr(display, ':') : nullptr;
  if (!number || allowed == 0) return 0;
  return static_cast<std::size_t>(std::atoi(number + 1)) * static_cast<std::size_t>(cores) % allowed;
}

}  // namespace

BusyCores::BusyCores(int cores, int loopsPerCore) {
  CPU_ZERO(&loaded_);
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return;
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) allowed.push_back(cpu);
  if (static_cast<int>(allowed.size()) < cores) return;
  const std::size_t first = FirstProcessor(allowed.size(), cores);
  std::vector<int> chosen;
  for (int i = 0; i < cores; ++i) chosen.push_back(allowed[(first + static_cast<std::size_t>(i)) % allowed.size()]);
  for (int cpu : chosen) CPU_SET(cpu, &loaded_);
  for (int cpu : chosen) {
    for (int i = 0; i < loopsPerCore; ++i) {
      const pid_t pid = fork();
      if (pid == 0) Spin(cpu);
      if (pid < 0) return;
      loops_.push_back(pid);
    }
  }
  ready_ = true;
}

BusyCores::~BusyCores() {
  for (pid_t pid : loops_) kill(pid, SIGKILL);
  for (pid_t pid : loops_) waitpid(pid, nullptr, 0);
}

void BusyCores::Pause() {
  for (pid_t pid : loops_) kill(pid, SIGSTOP);
}

void BusyCores::Resume() {
  for (pid_t pid : loops_) kill(pid, SIGCONT);
}

BusyCores::Pinned::Pinned(const BusyCores& cores) {
  sched_getaffinity(0, sizeof before_, &before_);
  sched_setaffinity(0, sizeof cores.loaded_, &cores.loaded_);
}

BusyCores::Pinned::~Pinned() { sched_setaffinity(0, sizeof before_, &before_); }
