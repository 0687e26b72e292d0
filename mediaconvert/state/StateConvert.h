#pragma once
// Step 3: passes a new frame through the slot's converter and takes one converted frame out for
// the encoder (4); subtitles pass as they are. Without one it decodes on (2). Any other failure
// of a converter ends the run (8): a picture chain that cannot be rebuilt must not quietly end
// the video.
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"

class StateConvert : public StateBase {
 public:
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateConvert; }
};
