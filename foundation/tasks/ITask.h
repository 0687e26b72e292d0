#pragma once
// A named background task run once by a CMgrTask pool on one of its worker threads.
//
// Threading: Run is called on a worker thread; Stop and StopWithCode on whatever thread cancels
// the task, while Run may still be running. The state word is atomic so that the pool can read it
// without the task's mutex; the pool changes it only while holding that mutex.
//
// Suspension is cooperative: a suspended task's worker parks at the next WaitWhileSuspended that
// its Run calls (or, at the latest, when Run returns) until the task is resumed or cancelled.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class CMgrTask;

class ITask {
 public:
  // State bits; several may be set at once.
  static constexpr int kQueued = 0x01;
  static constexpr int kRunning = 0x02;  // stays after Run returns
  static constexpr int kStopRequested = 0x04;
  static constexpr int kStopped = 0x08;
  static constexpr int kSuspendRequested = 0x10;
  static constexpr int kSuspended = 0x20;
  static constexpr int kResumeRequested = 0x40;
  static constexpr int kResumed = 0x80;  // never cleared

  ITask() = default;
  ITask(const ITask&) = delete;
  ITask& operator=(const ITask&) = delete;
  virtual ~ITask() = default;

  // The task's work; the pool ignores the result.
  virtual bool Run() = 0;
  // Asks a running Run to end soon; also called on a task cancelled before it ran.
  virtual bool Stop() = 0;
  virtual bool StopWithCode(int code);

  // The task mutex, guarding every change of the state bits made by the pool; named so that
  // std::lock_guard<ITask> works.
  void lock();
  void unlock();

  int GetState() const;
  int SetState(int bits);  // returns the previous word
  void AddState(int bits);
  void RemoveState(int bits);
  // True when all given bits are set.
  bool HasState(int bits) const;

  void SetThreadId(std::thread::id id);
  // Wakes a worker parked in WaitWhileSuspended; returns true.
  bool Resume();
  // Remembers the calling thread as the task's worker, then runs the task.
  bool RunHere();

  // Called by Run between steps, on its own worker thread: parks while the task is suspended.
  // Returns false when the task has been cancelled (Run should then end), true otherwise.
  // From any other thread it returns at once.
  bool WaitWhileSuspended();

 private:
  friend class CMgrTask;

  // With the task mutex held by `lock`.
  void ParkWhileSuspended(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::atomic<int> state_{kQueued};
  std::thread::id thread_;  // the worker running the task; empty until then
  std::condition_variable resumed_;
  // Set by the worker, under the mutex, once it is done with the task for good: from then on a
  // suspension could no longer be carried out by parking, so the pool refuses it.
  bool runEnded_ = false;
};
