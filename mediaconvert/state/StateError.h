#pragma once
// Step 8: copies the first failure any part of the run recorded into the context's error
// record, then ends the run (7).
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"

struct MCErrorInfo;

class StateError : public StateBase {
 public:
  StateError() : StateBase(kStateEnd) {}
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateError; }
};

// The record of the first part of the run with a failure text, looked at in the order the
// error step uses; null when none has one. `afterDecoders` is false for the demuxer and the
// decoders, true for the encoders, muxer and converters.
const MCErrorInfo* FirstComponentError(const MCStateContext& context, bool afterDecoders);
