#pragma once
// A busy two-core machine made of this one: two of the processors the test may run on, each
// shared by busy loops of their own and by what the test pins to both of them (a program it
// starts). The loops end with the guard, and with the test's process however it ends.
//
// Threading: the test's thread.
#include <sched.h>
#include <sys/types.h>

#include <vector>

class BusyCores {
 public:
  // `loopsPerCore` busy loops on each of the two processors.
  explicit BusyCores(int loopsPerCore);
  ~BusyCores();
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

  // Whether two processors were found and every loop runs.
  bool Ready() const { return ready_; }

  // While it lives, the calling thread runs on the two processors, and so does every program it
  // starts meanwhile, with all of that program's threads.
  class Pinned {
   public:
    explicit Pinned(const BusyCores& cores);
    ~Pinned();
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;

   private:
    cpu_set_t before_;
  };

 private:
  cpu_set_t both_;
  std::vector<pid_t> loops_;
  bool ready_ = false;
};
