#pragma once
// The hook of a cut: keeps only the job's time ranges of one input and joins them. Each range is
// reached by a seek; a range [start, end), its edges moved on to the next picture's time, keeps
// the pictures from its start up to, not including, its end and the sound of exactly that time
// (sound frames across an edge are cut down); the kept
// frames are re-stamped so that the ranges follow each other without a gap, and each range's
// sound starts where its pictures start. One encoder per stream serves the whole output;
// between ranges only the decoders are flushed. An empty range list keeps the whole input.
// Threading: the run's thread.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/state/IStateMachineHook.h"
#include "mediaconvert/state/state_ids.h"

class IMCProgressTarget;
class MCAudioConvertBase;

class CutHook : public IStateMachineHook {
 public:
  // `target` may be null: no reports and no cancelling.
  CutHook(std::vector<MCTimeRange> ranges, IMCProgressTarget* target);

  int StatePrepare(MCStateContext& context) override;

 private:
  void DropOutside(MCStateContext& context);
  bool KeepSoundInRange(MCStateContext& context, std::int64_t t);
  void Restamp(MCStateContext& context);
  // Seeks to the next range and readies the converters to go on where the output stands.
  void NextRange(MCStateContext& context);
  void Learn(const MCStateContext& context);
  std::int64_t OnPictureGrid(std::int64_t t) const;
  std::int64_t SoundStart(const MCAudioConvertBase& converter, int sampleRate);

  std::vector<MCTimeRange> ranges_;
  IMCProgressTarget* target_;
  std::int64_t offset_ = 0;      // µs: where the current range starts in the output
  std::int64_t rangeStart_ = 0;  // µs
  std::int64_t rangeEnd_ = 0;    // µs
  std::int64_t total_ = 0;       // µs kept, for progress
  std::array<std::int64_t, kMCMediaTypeSlots> lastPts_{};  // encoder time bases
  AVRational pictureRate_{0, 1};
  std::int64_t pictureOrigin_ = 0;  // µs: the first picture's time
  std::int64_t pictureSlack_ = 0;   // µs: half a picture
  std::int64_t soundWritten_ = 0;   // µs of sound the converter took in before this range
  std::int64_t soundStart_ = 0;     // input samples: the converter's count at this range's start
  std::wstring inputName_;
  std::size_t rangeIndex_ = 0;
  int finishedCount_ = 0;
  std::array<bool, kMCMediaTypeSlots> finished_{};
  int drainCursor_ = kNoStream;
  bool draining_ = false;
};
