#pragma once
// The output factory: the recording output's creator goes under type 0 once that output exists.
// Threading: user-interface thread.
#include "engine/factories/IRecOutFactory.h"

class CObsRecOutFactory : public IRecOutFactory {
 public:
  static constexpr int kRecordingOutputType = 0;
};
