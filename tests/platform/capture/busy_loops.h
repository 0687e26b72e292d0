#pragma once
// Busy loops on the processors this process may run on, one child process each, until it goes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

class BusyLoops {
 public:
  explicit BusyLoops(int count) {
    for (int i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        for (std::uint64_t n = 0;; ++n) asm volatile("" : "+r"(n));
      }
      if (pid > 0) loops_.push_back(pid);
    }
  }
  ~BusyLoops() {
    for (pid_t pid : loops_) kill(pid, SIGKILL);
    for (pid_t pid : loops_) waitpid(pid, nullptr, 0);
  }
  BusyLoops(const BusyLoops&) = delete;
  BusyLoops& operator=(const BusyLoops&) = delete;

 private:
  std::vector<pid_t> loops_;
};
