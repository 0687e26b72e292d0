#pragma once
// The hook of a merge: plays several inputs one after the other into one output. When an input
// ends, its decoders are drained (the encoders stay open), the next input is opened in its place
// and its pictures are shifted to start 100 ms after the longer of the ended input's length and
// its last packet; the sound runs on continuously through the audio converter. A limit (the end
// of the job's first range) ends the output early.
// Threading: the run's thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mediaconvert/hooks/hook_terms.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/state/IStateMachineHook.h"
#include "mediaconvert/state/state_ids.h"

class IMCProgressTarget;
struct AVStream;

class MergeHook : public IStateMachineHook {
 public:
  // Plays `inputs` from `firstIndex` on; `limit` in µs of output. `target` may be null.
  MergeHook(std::vector<std::string> inputs, std::size_t firstIndex, std::int64_t limit, IMCProgressTarget* target);

  int StatePrepare(MCStateContext& context) override;

 private:
  void ReportRead(MCStateContext& context);
  void EndInput(MCStateContext& context);
  void Restamp(MCStateContext& context);
  int OpenNextInput(MCStateContext& context);
  void ChooseSubtitles(MCStateContext& context);
  int OpenDecoders(MCStateContext& context);
  std::int64_t InputDuration(const MCStateContext& context) const;

  std::vector<std::string> inputs_;
  std::size_t inputIndex_;
  std::int64_t limit_;
  IMCProgressTarget* target_;
  std::wstring inputName_;
  std::int64_t offset_ = 0;  // µs: where the current input starts in the output
  std::array<std::int64_t, kMCMediaTypeSlots> lastPts_{};  // encoder time bases
  std::int64_t largestSubtitlePts_ = 0;  // µs
  int drainCursor_ = kNoStream;
  ProgressCountdown readCountdown_{0};
  ProgressCountdown writeCountdown_{0};
  int finishedCount_ = 0;
  std::array<bool, kMCMediaTypeSlots> finished_{};
};
