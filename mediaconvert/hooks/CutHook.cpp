#include "mediaconvert/hooks/CutHook.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "engine/media/util/mc_text.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/hooks/hook_terms.h"
#include "mediaconvert/state/MCStateContext.h"

CutHook::CutHook(std::vector<MCTimeRange> ranges, IMCProgressTarget* target)
    : ranges_(std::move(ranges)), target_(target) {
  // No range at all keeps the whole input.
  if (ranges_.empty()) ranges_.emplace_back(0, kMCOpenRangeEnd);
}

int CutHook::StatePrepare(MCStateContext& context) {
  if (context.nextStateId == kStateInit) {
    context.job.streamCopyAllowed = false;
    context.job.timestampCorrection = false;
  }
  if (CameFrom(context, kStateDeCode, kStateConvert)) DropOutside(context);
  if (context.nextStateId == kStateFlush && rangeIndex_ < ranges_.size()) {
    if (context.currentStateId == kStateDeMux || context.currentStateId == kStateEnCode) {
      if (!DrainNextStream(context, drainCursor_)) SetStep(context, kStateInit, kStateDeMux);
    } else if (context.currentStateId == kStateDeCode) {
      // A drained decoder: on to the next stream, leaving the encoders open for the next range.
      SetStep(context, kStateFlush, kStateDeMux);
    }
  }
  if (CameFrom(context, kStateConvert, kStateEnCode)) Restamp(context);
  if (CameFrom(context, kStateInit, kStateDeMux)) NextRange(context);
  CancelCheck(context, target_);
  return 0;
}

void CutHook::DropOutside(MCStateContext& context) {
  const int slot = context.currentStreamType;
  const std::int64_t t =
      slot == kSlotSubtitle ? context.subtitle.pts : FrameTime(context, slot, *context.frame);
  if (t == AV_NOPTS_VALUE || (t >= rangeStart_ && t <= rangeEnd_)) return;
  av_frame_unref(context.frame);
  avsubtitle_free(&context.subtitle);
  SetStep(context, kStateConvert, kStateDeCode);
  if (t <= rangeEnd_ || slot < 0 || finished_[slot]) return;
  finished_[slot] = true;
  if (++finishedCount_ < kMCMediaTypeSlots) return;
  if (rangeIndex_ == ranges_.size()) {
    SetStep(context, kStateDeMux, kStateFlush);
  } else {
    SetStep(context, kStateInit, kStateDeMux);
  }
}

void CutHook::Restamp(MCStateContext& context) {
  const int slot = context.currentStreamType;
  if (slot < 0) return;
  std::int64_t written = 0;
  if (slot == kSlotAudio) {
    lastPts_[slot] = std::max(lastPts_[slot], context.frame->pts);
    written = EncoderTime(context, slot, lastPts_[slot]);
  } else if (slot == kSlotSubtitle) {
    context.subtitle.pts = offset_ + context.subtitle.pts - rangeStart_;
    lastPts_[slot] = std::max(lastPts_[slot], context.subtitle.pts);
    written = context.subtitle.pts;
  } else {
    const AVRational timeBase = context.encoders[slot]->codecContext->time_base;
    written = offset_ + EncoderTime(context, slot, context.frame->pts) - rangeStart_;
    context.frame->pts = av_rescale_q(written, AV_TIME_BASE_Q, timeBase);
    lastPts_[slot] = std::max(lastPts_[slot], context.frame->pts);
  }
  if (target_) target_->ReportProgress(written, total_, inputName_);
}

void CutHook::Learn(const MCStateContext& context) {
  const AVFormatContext* input = context.demuxer ? context.demuxer->FormatContext() : nullptr;
  const std::int64_t duration = input && input->duration > 0 ? input->duration : 0;
  for (MCTimeRange& range : ranges_) {
    if (range.second == kMCOpenRangeEnd) range.second = duration;
    total_ += range.second - range.first;
  }
  if (duration > 0) total_ = std::min(total_, duration);
  inputName_ = MCUtf8ToWide(context.inputPath);
}

void CutHook::NextRange(MCStateContext& context) {
  if (rangeIndex_ == 0) Learn(context);
  drainCursor_ = kNoStream;
  finishedCount_ = 0;
  finished_.fill(false);
  for (int slot = 0; slot < kMCMediaTypeSlots; ++slot) {
    if (context.decoders[slot]) context.decoders[slot]->Flush();
    if (!context.outputStreams[slot]) {
      finished_[slot] = true;
      ++finishedCount_;
    }
  }
  offset_ += rangeEnd_ - rangeStart_;
  const MCTimeRange& range = ranges_[rangeIndex_];
  rangeStart_ = std::max<std::int64_t>(0, range.first - context.startTime);
  rangeEnd_ = std::max<std::int64_t>(0, range.second - context.startTime);
  int result = SeekWithRetries(*context.demuxer, rangeStart_);
  // The converters go on from where the output stands, seen from the new range's stamps.
  const std::int64_t outputAt = offset_ + rangeStart_;
  for (int slot : {kSlotVideo, kSlotAudio}) {
    const MCDeCoderBase* decoder = context.decoders[slot].get();
    const MCEnCoderBase* encoder = context.encoders[slot].get();
    if (result < 0 || !decoder || !encoder) continue;
    const AVRational encoderBase = encoder->codecContext->time_base;
    const std::int64_t start = av_rescale_q(outputAt, AV_TIME_BASE_Q, encoderBase) - lastPts_[slot];
    if (slot == kSlotVideo && context.imageConverter) {
      result = context.imageConverter->InitConvert(decoder->codecContext, encoder->codecContext, start);
    } else if (slot == kSlotAudio && context.audioConverter) {
      const AVRational sampleBase{1, decoder->codecContext->sample_rate};
      result = context.audioConverter->InitConvert(decoder->codecContext, encoder->codecContext,
                                                   av_rescale_q(start, encoderBase, sampleBase));
    }
  }
  if (result < 0) SetStep(context, kStateInit, kStateError);
  ++rangeIndex_;
}
