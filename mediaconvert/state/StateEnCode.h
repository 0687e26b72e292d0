#pragma once
// Step 4: gives the converted frame (or subtitle) to the slot's encoder and takes one packet out
// (5); without one it converts on (3; 2 for subtitles). The encoder's end leads back to the
// drain (6).
#include "mediaconvert/state/StateBase.h"
#include "mediaconvert/state/state_ids.h"

class StateEnCode : public StateBase {
 public:
  int StateHandle(MCStateContext& context) override;
  int StateId() const override { return kStateEnCode; }
};
