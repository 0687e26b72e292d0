#include "tests/support/busy_cores.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

namespace {

[[noreturn]] void Spin(int processor) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(processor, &one);
  sched_setaffinity(0, sizeof one, &one);
  for (std::uint64_t n = 0;; ++n) asm volatile("" : "+r"(n));
}

}  // namespace

BusyCores::BusyCores(int cores, int loopsPerCore) {
  CPU_ZERO(&loaded_);
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  std::vector<int> chosen;
  for (int cpu = 0; cpu < CPU_SETSIZE && static_cast<int>(chosen.size()) < cores; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) chosen.push_back(cpu);
  if (static_cast<int>(chosen.size()) < cores) return;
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
