#pragma once
// The hook of a merge: plays several inputs one after the other into one output. When an input
// ends, its decoders are drained (the encoders stay open), the next input is opened in its place
// and its pictures are shifted to start 100 ms after the longer of the ended input's length and
// its last packet; the sound runs on continuously through the audio converter. The output has
// every kind of stream any input has; where an input lacks one, its span is black or silent. A
// limit (the end of the job's first range) ends the output early.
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
  // Notes what the opened input lacks of the output's streams.
  void OweFill(MCStateContext& context);
  // Sends the next piece of filling when the step allows; true when it took the step.
  bool FillGap(MCStateContext& context);
  bool SendBackground(MCStateContext& context);
  bool SendClosingSilence(MCStateContext& context);

  std::vector<std::string> inputs_;
  std::size_t inputIndex_;
  std::int64_t limit_;
  IMCProgressTarget* target_;
  std::wstring inputName_;
  std::int64_t offset_ = 0;  // µs: where the current input starts in the output
  // µs: where the audio converter's count of input samples began, in the output.
  std::int64_t soundOffset_ = 0;
  std::int64_t backgroundLeft_ = 0;  // black pictures still owed for the current input
  std::int64_t backgroundNext_ = 0;  // the next one's number from the input's start
  bool silenceOwed_ = false;
  std::array<std::int64_t, kMCMediaTypeSlots> lastPts_{};  // encoder time bases
  std::int64_t largestSubtitlePts_ = 0;  // µs
  int drainCursor_ = kNoStream;
  ProgressCountdown readCountdown_{0};
  ProgressCountdown writeCountdown_{0};
  int finishedCount_ = 0;
  std::array<bool, kMCMediaTypeSlots> finished_{};
};
