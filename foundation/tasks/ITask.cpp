#include "foundation/tasks/ITask.h"

bool ITask::StopWithCode(int /*code*/) { return true; }

void ITask::lock() { mutex_.lock(); }

void ITask::unlock() { mutex_.unlock(); }

int ITask::GetState() const { return state_.load(); }

int ITask::SetState(int bits) { return state_.exchange(bits); }

void ITask::AddState(int bits) { state_.fetch_or(bits); }

void ITask::RemoveState(int bits) { state_.fetch_and(~bits); }

bool ITask::HasState(int bits) const { return (state_.load() & bits) == bits; }

void ITask::SetThreadId(std::thread::id id) {
  std::lock_guard lock(mutex_);
  thread_ = id;
}

bool ITask::Resume() {
  // The bits were changed under the mutex before this call, so a waiter either saw them or is
  // already waiting and gets this notification.
  resumed_.notify_all();
  return true;
}

bool ITask::RunHere() {
  SetThreadId(std::this_thread::get_id());
  return Run();
}

bool ITask::WaitWhileSuspended() {
  std::unique_lock lock(mutex_);
  if (thread_ == std::this_thread::get_id()) ParkWhileSuspended(lock);
  return (state_.load() & (kStopRequested | kStopped)) == 0;
}

void ITask::ParkWhileSuspended(std::unique_lock<std::mutex>& lock) {
  resumed_.wait(lock, [this] { return !HasState(kSuspended); });
}
