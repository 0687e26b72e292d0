#pragma once
// Step 6, the end of the input: drains the decoder and then the encoder of each encoded slot in
// turn (video, audio, then subtitles), and writes the trailer when none is left (7; 8 when that
// fails).
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"

class StateFlush : public StateBase {
 public:
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateFlush; }

 private:
  int NextSlot(MCStateContext& context);
  int FlushSlot(MCStateContext& context);

  int cursor_ = kNoStream;
};
