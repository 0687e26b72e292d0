#pragma once
// Lists the machine's camera devices and each one's resolutions into the camera device tables,
// through a temporary camera source; tells the user-interface thread when it is gone.
//
// Threading: Run on the camera worker; destroyed wherever the pool drops it.
#include "foundation/mainthread/CMgrMainThreadTask.h"
#include "foundation/tasks/ITask.h"

class CTaskGenerateCameraDevs : public ITask {
 public:
  CTaskGenerateCameraDevs(CMgrMainThreadTask* owner, MainThreadFunction callback);
  ~CTaskGenerateCameraDevs() override;

  bool Run() override;
  bool Stop() override { return false; }

 private:
  CMgrMainThreadTask* owner_;
  MainThreadFunction callback_;
};
