#pragma once
// What the older conversion works on from its first input to the trailer: the input, output and
// replacement-audio files, the shared buffers and the two transcoders, the time ranges, the
// running flag, the progress interval and where the output has got to.
// Threading: the conversion thread; `running` may be cleared from any thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/legacy/MCAudioTranscoder.h"
#include "mediaconvert/legacy/MCTranscodeBuffers.h"
#include "mediaconvert/legacy/MCVideoTranscoder.h"
#include "mediaconvert/mediafile/MCFFMpegFile.h"

class IMCProgressTarget;

// Where the output has got to; a further input continues from here.
struct MCTranscodePositions {
  // In the video encoder's time base.
  std::int64_t nextVideoPts = 0;
  // Samples handed to the audio encoder.
  std::int64_t nextAudioSample = 0;
  // µs.
  std::int64_t lastSubtitleTime = 0;
};

struct MCLegacyContext {
  MCFFMpegFile input;
  MCFFMpegFile output;
  // Opened only when the job names replacement audio.
  std::unique_ptr<MCFFMpegFile> replacement;
  MCTranscodeBuffers buffers;
  MCAudioTranscoder audio{buffers};
  MCVideoTranscoder video{buffers};
  // µs from the start of the input; empty: the whole input. Audio follows the video ranges
  // unless it has ranges of its own.
  std::vector<MCTimeRange> videoRanges;
  std::vector<MCTimeRange> audioRanges;
  const std::atomic<bool>* running = nullptr;
  // Reports after this many packets and once at the end; none when 0 or below.
  int progressInterval = 0;
  IMCProgressTarget* progress = nullptr;
  // The picture chain's settings.
  const MCConvertJob* job = nullptr;
  MCTranscodePositions positions;
  // The replacement audio gave no sound in a whole pass: silence stands in for it.
  bool replacementSilent = false;

  bool Running() const { return running && *running; }
};
