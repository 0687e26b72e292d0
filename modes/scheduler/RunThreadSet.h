#pragma once
// The threads of the scheduler's runs, one per run. A run's thread cannot join itself, so the
// set keeps every thread and joins those whose body has returned when the owner asks, and all of
// them at the owner's end; no thread is left running past its owner.
//
// Threading: Launch may be called from any thread; JoinFinished and JoinAll from one thread at a
// time, which is not one of the set's own threads.
#include <functional>
#include <list>
#include <mutex>
#include <thread>

class RunThreadSet {
 public:
  RunThreadSet() = default;
  RunThreadSet(const RunThreadSet&) = delete;
  RunThreadSet& operator=(const RunThreadSet&) = delete;
  ~RunThreadSet() { JoinAll(); }

  void Launch(std::function<void()> body);
  // Joins the threads whose body has returned; never waits for a body.
  void JoinFinished() { Join(true); }
  // Waits for every body and joins every thread.
  void JoinAll() { Join(false); }

 private:
  // Joins the threads of the runs taken (every run, or only those whose body has returned), then
  // forgets them. A run's entry stays until its thread is joined, because the thread writes to it.
  void Join(bool onlyFinished);

  struct Run {
    std::thread thread;
    bool finished = false;
  };

  std::mutex mutex_;
  std::list<Run> runs_;
};
