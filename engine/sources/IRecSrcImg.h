#pragma once
// A picture file as a source.
//
// Threading: user-interface thread only.
#include <string>

#include "engine/sources/IRecSrc.h"

class IRecSrcImg : public IRecSrc {
 public:
  // UTF-8 path.
  virtual void SetFile(std::string path) = 0;
  virtual void SetUnload(bool unload) = 0;
  virtual std::string GetFile() = 0;
  virtual bool GetUnload() = 0;
};
