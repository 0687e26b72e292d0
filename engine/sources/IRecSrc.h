#pragma once
// Every input of a recording: one capture source holding one libobs source through its holder.
// The sub-interface of each kind adds its typed settings.
//
// Threading: user-interface thread only.
#include <string>
#include <utility>

#include "engine/holders/VmObsSrc.h"

class IRecTask;

class IRecSrc {
 public:
  virtual ~IRecSrc() = default;
  // The libobs name of the source.
  virtual std::string GetName() = 0;
  virtual int GetType() = 0;  // a RecSrcType
  virtual std::pair<int, int> GetSize() = 0;
  // A new source of the same kind with the same settings, owned by the caller.
  virtual IRecSrc* Clone() = 0;
  // The holder, still owned by the source; null after ReleaseObsSrc.
  virtual VmObsSrc* GetObsSrc() = 0;
  // Deletes the holder, which removes its libobs source.
  virtual void ReleaseObsSrc() = 0;
  virtual void SetOwner(IRecTask* owner) = 0;
  virtual IRecTask* GetOwner() = 0;

 protected:
  IRecTask* owner_ = nullptr;
};
