#pragma once
// The output factory: the recording output under type 0, registered in the constructor.
// Threading: user-interface thread.
#include "engine/factories/IRecOutFactory.h"

class CObsRecOutFactory : public IRecOutFactory {
 public:
  static constexpr int kRecordingOutputType = 0;

  CObsRecOutFactory();
};
