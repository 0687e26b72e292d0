#pragma once
// The recording task as its sources see it: the operations a source calls on the task it
// belongs to. The recording task itself implements the whole interface.
//
// Threading: user-interface thread only.
#include <string>

class IRecSrc;

class IRecTask {
 public:
  virtual ~IRecTask() = default;
  // Adds the source under its current name; returns it, or null when it has no libobs source.
  virtual IRecSrc* AddSource(IRecSrc* source) = 0;
  // Takes the source out of the task; with destroy false it is handed back with no owner.
  virtual IRecSrc* DetachSource(const std::string& name, bool destroy) = 0;
};
