#pragma once
// Step 5: writes one packet: copied H.264 and HEVC go to the Annex B form where the output needs
// it, encoded packets are re-stamped into the output stream's time base, and the first picture
// of a cover-picture stream becomes the cover. Next 1 for copied streams, 4 for encoded ones,
// 8 when the write fails.
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"

class StateMux : public StateBase {
 public:
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateMux; }
};
