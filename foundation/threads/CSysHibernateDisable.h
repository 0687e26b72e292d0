#pragma once
// Keeps the display and the system awake while a recording runs: a worker holds an execution-
// state request until Stop (or destruction) ends it.
//
// Threading: one controlling thread calls Start, Stop, IsRunning and ResetStop; the request
// lives on the object's own worker thread.
#include "foundation/threads/threadtask.h"

class CSysHibernateDisable {
 public:
  CSysHibernateDisable() = default;
  virtual ~CSysHibernateDisable();

  // Returns true, also when the worker already runs.
  bool Start();
  // Sets the stop flag and joins the worker, which notices within one poll (50 ms).
  void Stop();
  bool IsRunning() const;
  void ResetStop();

 private:
  bool KeepAwake();

  threadtask<bool> worker_;
  bool stop_ = false;  // written and read through std::atomic_ref
};
