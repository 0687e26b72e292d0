#pragma once
// A busy machine made of this one: a few of the processors the test may run on, each shared by
// busy loops of their own and by what the test runs on them (its own threads, or a program it
// starts). The loops end with the guard, and with the test's process however it ends.
//
// Threading: the test's thread.
#include <sched.h>
#include <sys/types.h>

#include <vector>

class BusyCores {
 public:
  // `loopsPerCore` busy loops on each of `cores` processors the test may run on now: the first ones,
  // or for a test on a pair of test servers, those its X display's number leads to.
  BusyCores(int cores, int loopsPerCore);
  ~BusyCores();
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;

  // Whether the processors were found and every loop runs.
  bool Ready() const { return ready_; }

  // The loops wait until `Resume`: a program pinned to the processors starts at its own pace, and
  // the load falls on what the test measures.
  void Pause();
  void Resume();

  // While it lives, the calling thread runs on the loaded processors, and so does every program
  // it starts meanwhile, with all of that program's threads.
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
  cpu_set_t loaded_;
  std::vector<pid_t> loops_;
  bool ready_ = false;
};
