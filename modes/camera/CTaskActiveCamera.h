#pragma once
// Switches one registered camera source on (and every other registered one off) or off.
//
// Threading: Run on the camera worker, holding the camera lock for the whole run.
#include <string>

#include "foundation/tasks/ITask.h"

class CTaskActiveCamera : public ITask {
 public:
  CTaskActiveCamera(std::string key, bool activate);
  ~CTaskActiveCamera() override;

  // False when no source is registered under the key; otherwise the activate flag.
  bool Run() override;
  bool Stop() override { return false; }

 private:
  std::string key_;
  bool activate_;
};
