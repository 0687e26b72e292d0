#include "mediaconvert/hooks/UpEndHook.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
}

#include "engine/media/util/mc_text.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr char kHookFunction[] = "UpEndHook::StatePrepare";
// A stream's chunk ends this far before where its frames of the previous chunk began.
constexpr std::int64_t kChunkGap = 100;  // µs
// The first step back when a chunk gave no frames at all.
constexpr std::int64_t kFirstStepBack = 1'000'000;  // µs

}  // namespace

UpEndHook::UpEndHook(IMCProgressTarget* target, std::size_t memoryLimit) : target_(target), memoryLimit_(memoryLimit) {
  chunkStart_.fill(kUnset);
  chunkEnd_.fill(kUnset);
}

int UpEndHook::StatePrepare(MCStateContext& context) {
  if (context.nextStateId == kStateInit) {
    context.job.streamCopyAllowed = false;
    context.job.timestampCorrection = false;
    // Subtitles have no frames to hold; played backwards they would only get in the way.
    context.job.keepSubtitles = false;
  }
  if (CameFrom(context, kStateError, kStateInit)) inputName_ = MCUtf8ToWide(context.inputPath);
  if (CameFrom(context, kStateDeCode, kStateConvert)) HoldFrame(context);
  if (context.nextStateId == kStateFlush && !allDone_) DrainOrComplete(context);
  if (context.nextStateId == kStateDeCode && finishedCount_ == kMCMediaTypeSlots && !allDone_) EmitNext(context);
  if (CameFrom(context, kStateInit, kStateDeMux)) StartChunk(context);
  if (CameFrom(context, kStateConvert, kStateEnCode)) ReportWritten(context);
  CancelCheck(context, target_);
  return 0;
}

void UpEndHook::HoldFrame(MCStateContext& context) {
  const int slot = context.currentStreamType;
  const std::int64_t t = slot >= 0 ? FrameTime(context, slot, *context.frame) : AV_NOPTS_VALUE;
  int result = 0;
  if (t == AV_NOPTS_VALUE) {
    av_frame_unref(context.frame);
  } else if (t >= chunkEnd_[slot]) {
    if (!finished_[slot]) {
      finished_[slot] = true;
      ++finishedCount_;
    }
    av_frame_unref(context.frame);
  } else {
    result = (slot == kSlotAudio ? audioStack_ : videoStack_).Push(context.frame);
    heldInChunk_[slot] = true;
  }
  SetStep(context, kStateConvert, kStateDeCode);
  if (result < 0) return Fail(context, result);
  if (t != AV_NOPTS_VALUE && t < chunkStart_[slot]) chunkStart_[slot] = t;
  if (t != AV_NOPTS_VALUE && t < chunkEnd_[slot]) KeepWithinMemory(context, slot);
}

// Frames decode forwards, so a chunk that outgrows the bound gives up its earliest frames: the
// chunk then starts later, and the next one, decoded again from its own seek point, takes them.
// The bound counts the held frames' real buffers (a yuv420p picture is 1.5 bytes a pixel).
void UpEndHook::KeepWithinMemory(const MCStateContext& context, int slot) {
  MCFrameStack& stack = slot == kSlotAudio ? audioStack_ : videoStack_;
  while (videoStack_.Bytes() + audioStack_.Bytes() > memoryLimit_ && stack.Size() > 1) {
    stack.DropOldest();
    chunkStart_[slot] = FrameTime(context, slot, *stack.Oldest());
  }
}

bool UpEndHook::HeldAnything() const {
  return std::any_of(heldInChunk_.begin(), heldInChunk_.end(), [](bool held) { return held; });
}

// The input ended inside the chunk: the decoders give out what they hold, one after the other,
// and the chunk is complete when none is left.
void UpEndHook::DrainOrComplete(MCStateContext& context) {
  if (context.currentStateId != kStateDeMux && context.currentStateId != kStateDeCode) return;
  if (DrainNextStream(context, drainCursor_)) return;
  finishedCount_ = kMCMediaTypeSlots;
  SetStep(context, kStateFlush, kStateDeCode);
}

void UpEndHook::EmitNext(MCStateContext& context) {
  if (audioStack_.Pop(context.frame)) {
    context.currentStreamType = kSlotAudio;
    SetStep(context, kStateDeCode, kStateConvert);
    return;
  }
  if (videoStack_.Pop(context.frame)) {
    context.currentStreamType = kSlotVideo;
    SetStep(context, kStateDeCode, kStateConvert);
    return;
  }
  if (!HeldAnything() && seekPoint_ > context.startTime) {
    // The seek went no further back than the chunk's end: try again from further back.
    stepBack_ = stepBack_ == 0 ? kFirstStepBack : stepBack_ * 2;
    SetStep(context, kStateInit, kStateDeMux);
    return;
  }
  const bool more = HeldAnything() && NextBounds(context);
  stepBack_ = 0;
  if (more) {
    SetStep(context, kStateInit, kStateDeMux);
  } else {
    // The whole input has been given out; the usual drain and trailer follow.
    SetStep(context, kStateDeMux, kStateFlush);
    allDone_ = true;
  }
}

// Each stream's next chunk ends just before its earliest frame of this one; a stream that held
// nothing keeps its end. True while some stream has frames left before its end.
bool UpEndHook::NextBounds(MCStateContext& context) {
  if (!started_) {
    const std::int64_t duration = ProbedDuration(context.inputPath);
    if (duration <= 0) return false;
    duration_ = duration;
    // The input's end: its stamps begin at its start time, which is not always 0.
    chunkStart_.fill(context.startTime + duration_);
    heldInChunk_.fill(true);
    started_ = true;
  }
  bool more = false;
  for (int slot = 0; slot < kMCMediaTypeSlots; ++slot) {
    if (heldInChunk_[slot]) chunkEnd_[slot] = chunkStart_[slot] - kChunkGap;
    chunkStart_[slot] = chunkEnd_[slot];
    if (context.outputStreams[slot] && chunkEnd_[slot] > context.startTime) more = true;
  }
  return more;
}

void UpEndHook::StartChunk(MCStateContext& context) {
  if (!started_ && !NextBounds(context)) return Fail(context, AVERROR(EINVAL));
  drainCursor_ = kNoStream;
  finishedCount_ = 0;
  heldInChunk_.fill(false);
  finished_.fill(false);
  std::int64_t end = kUnset;
  for (int slot = 0; slot < kMCMediaTypeSlots; ++slot) {
    if (context.decoders[slot]) context.decoders[slot]->Flush();
    if (context.outputStreams[slot]) {
      end = std::min(end, chunkEnd_[slot]);
    } else {
      finished_[slot] = true;
      ++finishedCount_;
    }
  }
  if (context.imageConverter && context.decoders[kSlotVideo] && context.encoders[kSlotVideo]) {
    context.imageConverter->params.streamSubtitleFile.clear();
    context.imageConverter->InitConvert(context.decoders[kSlotVideo]->codecContext,
                                        context.encoders[kSlotVideo]->codecContext, -1);
  }
  seekPoint_ = std::max(end - stepBack_, context.startTime);
  if (SeekWithRetries(*context.demuxer, seekPoint_) < 0) SetStep(context, kStateInit, kStateError);
}

void UpEndHook::Fail(MCStateContext& context, int code) {
  context.error.SetError(code, kHookFunction);
  SetStep(context, kStateError, kStateEnd);
}

void UpEndHook::ReportWritten(MCStateContext& context) {
  if (!target_ || !writeCountdown_.Due(context.job.progressInterval)) return;
  const std::int64_t written = EncoderTime(context, context.currentStreamType, context.frame->pts);
  if (written == AV_NOPTS_VALUE) return;
  target_->ReportProgress(static_cast<std::int64_t>(static_cast<double>(written) * context.job.effects.speed),
                          duration_, inputName_);
}
