#pragma once
// The mouse-click sound as a source.
//
// Threading: user-interface thread only.
#include "engine/sources/IRecSrc.h"

class IRecSrcClickSound : public IRecSrc {
 public:
  virtual void SetVolume(float volume) = 0;
  virtual float GetVolume() = 0;
};
