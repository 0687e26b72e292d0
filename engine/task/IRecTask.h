#pragma once
// The recording task as its sources see it: the operations a source calls on the task it
// belongs to. The recording task itself implements the whole interface.
//
// Threading: user-interface thread only.
#include <string>

#include "engine/task/SourceTransform.h"

class IRecSrc;

class IRecTask {
 public:
  virtual ~IRecTask() = default;
  // The placement of the named source's item; the neutral value when the name is absent.
  virtual SourceTransform GetSourceTransform(const std::string& name) = 0;
  // False when the name is absent.
  virtual bool SetSourceTransform(const std::string& name, const SourceTransform& transform) = 0;
  // Adds the source under its current name; returns it, or null when it has no libobs source.
  virtual IRecSrc* AddSource(IRecSrc* source) = 0;
  // Takes the source out of the task; with destroy false it is handed back with no owner.
  virtual IRecSrc* DetachSource(const std::string& name, bool destroy) = 0;
};
