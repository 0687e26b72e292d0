#pragma once
// The hook of a cut: keeps only the job's time ranges of one input and joins them. Each range is
// reached by a seek; frames outside it are dropped, and the kept ones are re-stamped so that the
// ranges follow each other without a gap. One encoder per stream serves the whole output;
// between ranges only the decoders are flushed. An empty range list keeps the whole input.
// Threading: the run's thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/state/IStateMachineHook.h"
#include "mediaconvert/state/state_ids.h"

class IMCProgressTarget;

class CutHook : public IStateMachineHook {
 public:
  // `target` may be null: no reports and no cancelling.
  CutHook(std::vector<MCTimeRange> ranges, IMCProgressTarget* target);

  int StatePrepare(MCStateContext& context) override;

 private:
  void DropOutside(MCStateContext& context);
  void Restamp(MCStateContext& context);
  // Seeks to the next range and readies the converters to go on where the output stands.
  void NextRange(MCStateContext& context);
  void Learn(const MCStateContext& context);

  std::vector<MCTimeRange> ranges_;
  IMCProgressTarget* target_;
  std::int64_t offset_ = 0;      // µs: where the current range starts in the output
  std::int64_t rangeStart_ = 0;  // µs
  std::int64_t rangeEnd_ = 0;    // µs
  std::int64_t total_ = 0;       // µs kept, for progress
  std::array<std::int64_t, kMCMediaTypeSlots> lastPts_{};  // encoder time bases
  std::wstring inputName_;
  std::size_t rangeIndex_ = 0;
  int finishedCount_ = 0;
  std::array<bool, kMCMediaTypeSlots> finished_{};
  int drainCursor_ = kNoStream;
};
