#pragma once
// The hook of a plain conversion: reports read and write progress every few steps, drops decoded
// pictures that fall into a frame slot already used (duplicates, and surplus pictures when the
// job divides the frame time), and cancels the run when the progress target asks to stop.
// Streams may be copied.
// Threading: the run's thread.
#include <cstdint>
#include <string>

extern "C" {
#include <libavutil/rational.h>
}

#include "mediaconvert/hooks/hook_terms.h"
#include "mediaconvert/state/IStateMachineHook.h"

class IMCProgressTarget;

class ConvertHook : public IStateMachineHook {
 public:
  // `target` may be null: no reports and no cancelling.
  explicit ConvertHook(IMCProgressTarget* target) : target_(target) {}

  int StatePrepare(MCStateContext& context) override;

 private:
  void LearnInput(const MCStateContext& context);
  void AfterRead(MCStateContext& context);
  void DropSurplusPicture(MCStateContext& context);
  void AfterEncode(MCStateContext& context);
  std::int64_t InputDuration(const MCStateContext& context) const;

  IMCProgressTarget* target_;
  std::int64_t lastFrameSlot_ = -1;
  std::wstring inputName_;
  ProgressCountdown readCountdown_{0};
  ProgressCountdown writeCountdown_{0};
  AVRational frameSlotTimeBase_{0, 1};
};
