#pragma once
// Step 1: reads one packet and sends it where its stream goes: to the decoder (2), straight to
// the muxer when the stream is copied (5), or past (1). With timestamp correction on, stamps
// are shifted to start at 0 and jumps are evened out. The end of the input leads to the drain
// (6); ten read failures in a row (waiting aside) end the run (8).
#include <cstdint>

extern "C" {
#include <libavutil/avutil.h>
}

#include "mediaconvert/state/MCStateContext.h"

class StateDeMux : public StateBase {
 public:
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateDeMux; }

 private:
  void CorrectTimestamps(MCStateContext& context, int slot);
  void EvenOutJumps(MCStateContext& context, int slot);

  MCStreamSlots<std::int64_t> lastPts_{};  // µs
  MCStreamSlots<std::int64_t> lastDts_{};  // µs
  MCStreamSlots<std::int64_t> nextDts_{AV_NOPTS_VALUE, AV_NOPTS_VALUE, AV_NOPTS_VALUE, AV_NOPTS_VALUE,
                                       AV_NOPTS_VALUE};
  bool offsetFixed_ = false;
  std::int64_t offset_ = 0;  // µs
  // -1 not yet looked at; 1 when the output's video stream is a cover picture.
  int coverPicture_ = -1;
  int failuresInARow_ = 0;
};
