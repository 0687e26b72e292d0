#pragma once
// The source factory with the creator of every source kind built so far, registered in the
// constructor in the order of their type ids. Threading: user-interface thread.
#include "engine/factories/IRecSrcFactory.h"

class CObsRecSrcFatory : public IRecSrcFactory {
 public:
  CObsRecSrcFatory();
};
