#include "mediaconvert/hooks/CutHook.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "engine/media/codecs/encoder_capabilities.h"
#include "engine/media/util/mc_text.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/hooks/hook_terms.h"
#include "mediaconvert/hooks/sample_trim.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr char kCutFunction[] = "CutHook::StatePrepare";

}  // namespace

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
  // The input ended inside the last range: its decoders are being drained, and so must be the
  // encoders after them.
  if (context.nextStateId == kStateFlush && rangeIndex_ == ranges_.size()) draining_ = true;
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
  if (t == AV_NOPTS_VALUE) return;
  // A range is half open: what starts at its end belongs to the next one. Pictures are taken by
  // the slot they stand in, so that a stamp a little off its slot counts where it is shown.
  const std::int64_t slack = slot == kSlotVideo ? pictureSlack_ : 0;
  if (t < rangeEnd_ - slack && (slot == kSlotAudio ? KeepSoundInRange(context, t) : t >= rangeStart_ - slack)) {
    return;
  }
  av_frame_unref(context.frame);
  avsubtitle_free(&context.subtitle);
  SetStep(context, kStateConvert, kStateDeCode);
  if (t < rangeEnd_ - slack || slot < 0 || finished_[slot]) return;
  finished_[slot] = true;
  if (++finishedCount_ < kMCMediaTypeSlots) return;
  if (rangeIndex_ == ranges_.size()) {
    if (!draining_) SetStep(context, kStateDeMux, kStateFlush);
  } else {
    SetStep(context, kStateInit, kStateDeMux);
  }
}

// The sound is cut where the pictures are: a frame across either edge of the range keeps only
// its samples inside. False when none are.
bool CutHook::KeepSoundInRange(MCStateContext& context, std::int64_t t) {
  AVFrame& frame = *context.frame;
  const AVRational sampleBase{1, frame.sample_rate};
  if (frame.sample_rate <= 0) return t >= rangeStart_;
  const std::int64_t first = std::max<std::int64_t>(0, av_rescale_q(rangeStart_ - t, AV_TIME_BASE_Q, sampleBase));
  const std::int64_t end =
      std::min<std::int64_t>(frame.nb_samples, av_rescale_q(rangeEnd_ - t, AV_TIME_BASE_Q, sampleBase));
  if (first >= end) return false;
  const int result = KeepSamples(&frame, static_cast<int>(first), static_cast<int>(end - first));
  if (result < 0) {
    context.error.SetError(result, kCutFunction);
    SetStep(context, kStateConvert, kStateError);
  }
  return true;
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
  AVStream* video = context.inputStreams[kSlotVideo];
  if (!input || !video || !context.outputStreams[kSlotVideo]) return;
  const AVRational rate =
      NormalizeFrameRate(video, av_guess_frame_rate(context.demuxer->FormatContext(), video, nullptr));
  if (rate.num <= 0 || rate.den <= 0) return;
  pictureRate_ = rate;
  pictureOrigin_ =
      video->start_time == AV_NOPTS_VALUE ? 0 : av_rescale_q(video->start_time, video->time_base, AV_TIME_BASE_Q);
  pictureSlack_ = av_rescale_q(1, av_inv_q(rate), AV_TIME_BASE_Q) / 2;
}

// Range edges move on to the next picture's time, so that pictures and sound are cut at the
// same moment and a range holds whole pictures.
std::int64_t CutHook::OnPictureGrid(std::int64_t t) const {
  if (pictureRate_.num <= 0 || t <= pictureOrigin_) return t;
  const std::int64_t scale = static_cast<std::int64_t>(pictureRate_.den) * AV_TIME_BASE;
  const std::int64_t pictures = av_rescale_rnd(t - pictureOrigin_, pictureRate_.num, scale, AV_ROUND_UP);
  return pictureOrigin_ + av_rescale(pictures, scale, pictureRate_.num);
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
  rangeStart_ = OnPictureGrid(std::max<std::int64_t>(0, range.first - context.startTime));
  rangeEnd_ = OnPictureGrid(std::max<std::int64_t>(0, range.second - context.startTime));
  int result = SeekWithRetries(*context.demuxer, rangeStart_);
  // The converters go on from where the output stands, seen from the new range's stamps.
  for (int slot : {kSlotVideo, kSlotAudio}) {
    const MCDeCoderBase* decoder = context.decoders[slot].get();
    const MCEnCoderBase* encoder = context.encoders[slot].get();
    if (result < 0 || !decoder || !encoder) continue;
    const AVRational encoderBase = encoder->codecContext->time_base;
    if (slot == kSlotVideo && context.imageConverter) {
      const std::int64_t start = av_rescale_q(rangeStart_ - offset_, AV_TIME_BASE_Q, encoderBase) + lastPts_[slot];
      result = context.imageConverter->InitConvert(decoder->codecContext, encoder->codecContext, start);
    } else if (slot == kSlotAudio && context.audioConverter) {
      result =
          context.audioConverter->InitConvert(decoder->codecContext, encoder->codecContext,
                                              SoundStart(*context.audioConverter, decoder->codecContext->sample_rate));
    }
  }
  if (result < 0) SetStep(context, kStateInit, kStateError);
  ++rangeIndex_;
}

// The sound's running count (input samples) at the new range's start: the sound written so far
// stands where the pictures stand, or the difference is made up, with silence where the sound
// fell short. Measured from what the converter took in, so no range's rounding carries over.
std::int64_t CutHook::SoundStart(const MCAudioConvertBase& converter, int sampleRate) {
  const AVRational sampleBase{1, sampleRate};
  if (rangeIndex_ > 0) {
    soundWritten_ += av_rescale_q(converter.NextInputTimestamp() - soundStart_, sampleBase, AV_TIME_BASE_Q);
  }
  soundStart_ = av_rescale_q(rangeStart_ - offset_ + soundWritten_, AV_TIME_BASE_Q, sampleBase);
  // -1 asks the converter to keep its own count; one sample later is as good.
  if (soundStart_ == -1) soundStart_ = 0;
  return soundStart_;
}
