#pragma once
// An owner of callables that must run on the user-interface thread. Every component that works
// on other threads keeps one and posts through it; all owners deliver through the one
// CMainThreadTaskQueue.
//
// Threading: PostTask, PostTaskPtr, RemoveTask, DetachTask, HasTask and GetTaskCount may be called
// from any thread. A posted callable runs exactly once (unless detached): on the user-interface
// thread, or on the destroying thread when the owner is destroyed first. The destructor runs the
// remaining callables under the owner's lock, so they must not post to or remove from this owner.
#include <map>
#include <memory>
#include <mutex>

#include "foundation/mainthread/MainThreadTaskItem.h"

class CMgrMainThreadTask {
 public:
  CMgrMainThreadTask();
  virtual ~CMgrMainThreadTask();
  CMgrMainThreadTask(const CMgrMainThreadTask&) = delete;
  CMgrMainThreadTask& operator=(const CMgrMainThreadTask&) = delete;

  // With sync set the callable has run when this returns (unless the owner was destroyed first).
  int PostTask(unsigned int word1, unsigned int word2, long word3, bool sync, MainThreadFunction fn);
  int PostTaskPtr(std::shared_ptr<IMainThreadCallable> obj, unsigned int word1, unsigned int word2, long word3,
                  bool sync);
  bool RemoveTask(int taskId);
  int DetachTask(int taskId);
  bool HasTask(int taskId) const;
  size_t GetTaskCount() const;
  int GetId() const { return id_; }

 private:
  friend class CMainThreadTaskQueue;
  int Post(std::unique_ptr<MainThreadTaskItem> item);
  // Takes a posted record out for running; null when it already ran, was removed or detached.
  // Called by the queue with its own mutex held (queue before owner is the one lock order).
  // Records are named by their task id, never by address: a freed record's address may be taken
  // by a later one while a message for the first is still queued.
  std::unique_ptr<MainThreadTaskItem> TakeForRun(int taskId);

  const int id_;
  mutable std::mutex mutex_;
  std::map<int, std::unique_ptr<MainThreadTaskItem>> posted_;
  std::map<int, std::unique_ptr<MainThreadTaskItem>> detached_;
};
