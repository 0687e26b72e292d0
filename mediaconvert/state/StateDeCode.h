#pragma once
// Step 2: hands the packet read (or the end of the input) to the slot's decoder and takes one
// frame or subtitle out (3). Without one it reads on (1) — unless the decoder still holds a
// packet it refused, which it is given the chance to take first (2). The decoder's end leads to
// the drain (6), for subtitles to the next packet (1).
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"

class StateDeCode : public StateBase {
 public:
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateDeCode; }
};
