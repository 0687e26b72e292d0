#pragma once
// The hook of a backwards playback. The input is played in chunks from its end towards its
// start: each chunk is decoded forwards from a seek point, each stream up to where its frames
// of the previous chunk began, its frames are held on two stacks (sound reversed in place), and
// then given out last first, sound before pictures, re-stamped so that the output runs from 0
// to the input's length. Each stream keeps its own bounds, so a stream whose frames come later
// after a seek than the other's (sound and pictures far apart in the file, as in MPEG-TS) loses
// nothing. The whole input always decodes and re-encodes; its subtitles are left out.
//
// A chunk holds at most 1 GiB (or the limit given) of decoded frames, counted from their
// buffers: one that would need more starts later instead, leaving its earliest frames to the
// next chunk. An input whose length nobody can tell ends the run with AVERROR(EINVAL)
// ("UpEndHook::StatePrepare"). A seek that lands at or after the chunk's end steps further back,
// twice as far each time, until frames come or the input's start is reached, so the run always
// ends.
// Threading: the run's thread.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "mediaconvert/hooks/MCFrameStack.h"
#include "mediaconvert/hooks/hook_terms.h"
#include "mediaconvert/job/MCConvertJob.h"
#include "mediaconvert/state/IStateMachineHook.h"
#include "mediaconvert/state/state_ids.h"

class IMCProgressTarget;

class UpEndHook : public IStateMachineHook {
 public:
  static constexpr std::size_t kChunkMemoryLimit = 1073741824;  // bytes

  // `target` may be null: no reports and no cancelling. `memoryLimit`: the most a chunk's
  // frames may take, in bytes.
  explicit UpEndHook(IMCProgressTarget* target, std::size_t memoryLimit = kChunkMemoryLimit);

  int StatePrepare(MCStateContext& context) override;

 private:
  static constexpr std::int64_t kUnset = std::numeric_limits<std::int64_t>::max();

  void HoldFrame(MCStateContext& context);
  void KeepWithinMemory(const MCStateContext& context, int slot);
  bool HeldAnything() const;
  // Sets every stream's bounds for the next chunk; false when the first one cannot be known.
  bool NextBounds(MCStateContext& context);
  void DrainOrComplete(MCStateContext& context);
  void EmitNext(MCStateContext& context);
  void StartChunk(MCStateContext& context);
  void Fail(MCStateContext& context, int code);
  void ReportWritten(MCStateContext& context);

  IMCProgressTarget* target_;
  std::size_t memoryLimit_;
  // Per stream slot: the earliest frame held in this chunk, and where the chunk ends (µs).
  std::array<std::int64_t, kMCMediaTypeSlots> chunkStart_;
  std::array<std::int64_t, kMCMediaTypeSlots> chunkEnd_;
  std::array<bool, kMCMediaTypeSlots> heldInChunk_{};
  std::int64_t duration_ = 0;         // µs
  // How far before the chunk's end the last seek went; 0 for a seek to the end itself.
  std::int64_t stepBack_ = 0;
  std::int64_t seekPoint_ = 0;  // µs
  int finishedCount_ = 0;
  int drainCursor_ = kNoStream;
  bool allDone_ = false;
  bool started_ = false;
  std::array<bool, kMCMediaTypeSlots> finished_{};
  ProgressCountdown writeCountdown_{1};
  MCFrameStack videoStack_;
  MCFrameStack audioStack_;
  std::wstring inputName_;
};
