#include "mediaconvert/hooks/MergeHook.h"

#include <algorithm>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_text.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

// The pause between two inputs.
constexpr std::int64_t kInputGap = 100'000;  // µs
constexpr std::int64_t kWhole = 100;

bool IsCover(const AVStream* stream) { return stream && (stream->disposition & AV_DISPOSITION_ATTACHED_PIC); }

bool IsBitmapSubtitle(int codecId) {
  const AVCodecDescriptor* descriptor = avcodec_descriptor_get(static_cast<AVCodecID>(codecId));
  return descriptor && (descriptor->props & AV_CODEC_PROP_BITMAP_SUB);
}

}  // namespace

MergeHook::MergeHook(std::vector<std::string> inputs, std::size_t firstIndex, std::int64_t limit,
                     IMCProgressTarget* target)
    : inputs_(std::move(inputs)), inputIndex_(firstIndex), limit_(limit), target_(target) {}

int MergeHook::StatePrepare(MCStateContext& context) {
  if (context.nextStateId == kStateInit) {
    context.job.streamCopyAllowed = false;
    context.job.timestampCorrection = false;
    context.streamSources.assign(inputs_.begin() + static_cast<std::ptrdiff_t>(inputIndex_) + 1, inputs_.end());
  }
  if (FillGap(context)) {
    CancelCheck(context, target_);
    return 0;
  }
  if (CameFrom(context, kStateDeMux, kStateDeCode)) ReportRead(context);
  if (context.nextStateId == kStateFlush && finishedCount_ < kMCMediaTypeSlots && inputIndex_ + 1 < inputs_.size()) {
    EndInput(context);
  }
  if (CameFrom(context, kStateConvert, kStateEnCode)) Restamp(context);
  if (CameFrom(context, kStateInit, kStateDeMux)) {
    // Opening an input is the whole of this step.
    return OpenNextInput(context);
  }
  CancelCheck(context, target_);
  return 0;
}

std::int64_t MergeHook::InputDuration(const MCStateContext& context) const {
  const AVFormatContext* input = context.demuxer ? context.demuxer->FormatContext() : nullptr;
  return input ? input->duration : AV_NOPTS_VALUE;
}

void MergeHook::ReportRead(MCStateContext& context) {
  if (!target_ || !readCountdown_.Due(context.job.progressInterval)) return;
  const AVFormatContext* input = context.demuxer ? context.demuxer->FormatContext() : nullptr;
  const AVPacket* packet = context.packet;
  if (!input || packet->pts == AV_NOPTS_VALUE || packet->stream_index >= static_cast<int>(input->nb_streams)) return;
  const std::int64_t read =
      av_rescale_q(packet->pts, input->streams[packet->stream_index]->time_base, AV_TIME_BASE_Q);
  target_->ReportReadProgress(read, InputDuration(context), inputName_);
}

// The input ended and another follows: its decoders are drained one after the other without
// flushing the encoders, then the next input is opened.
void MergeHook::EndInput(MCStateContext& context) {
  if (target_) {
    target_->ReportProgress(kWhole, kWhole, inputName_);
    target_->ReportReadProgress(kWhole, kWhole, inputName_);
  }
  const int from = context.currentStateId;
  if (from == kStateDeMux || from == kStateEnCode) {
    if (!DrainNextStream(context, drainCursor_)) {
      ++inputIndex_;
      SetStep(context, kStateInit, kStateDeMux);
      return;
    }
    AVStream* in = context.inputStreams[kSlotVideo];
    if (context.currentStreamType == kSlotVideo && IsCover(in) && IsCover(context.outputStreams[kSlotVideo])) {
      context.demuxer->GetAttachedPic(context.packet);
      const std::int64_t stamp = av_rescale_q(-offset_, AV_TIME_BASE_Q, in->time_base);
      context.packet->pts = context.packet->dts = stamp;
      context.packet->stream_index = in->index;
    }
  } else if (from == kStateDeCode) {
    SetStep(context, kStateFlush, kStateDeMux);
  }
}

void MergeHook::Restamp(MCStateContext& context) {
  const int slot = context.currentStreamType;
  if (slot < 0 || !context.encoders[slot]) return;
  const AVRational timeBase = context.encoders[slot]->codecContext->time_base;
  std::int64_t position = 0;
  std::int64_t written = 0;
  if (slot == kSlotAudio) {
    lastPts_[slot] = std::max(lastPts_[slot], context.frame->pts);
    position = EncoderTime(context, slot, lastPts_[slot]);
    written = position - offset_;
  } else if (slot == kSlotSubtitle) {
    context.subtitle.pts += offset_;
    largestSubtitlePts_ = std::max(largestSubtitlePts_, context.subtitle.pts);
    position = context.subtitle.pts;
    written = position - offset_;
  } else {
    written = EncoderTime(context, slot, context.frame->pts);
    position = offset_ + written;
    context.frame->pts = av_rescale_q(position, AV_TIME_BASE_Q, timeBase);
    lastPts_[slot] = std::max(lastPts_[slot], context.frame->pts);
  }
  if (position > limit_) {
    av_frame_unref(context.frame);
    avsubtitle_free(&context.subtitle);
    SetStep(context, kStateEnCode, kStateConvert);
    if (!finished_[slot]) {
      finished_[slot] = true;
      if (++finishedCount_ == kMCMediaTypeSlots) {
        // The sound the converter still holds lies past the limit: the closing drain must not
        // write it after the dropped frames.
        context.audioConverter.reset();
        SetStep(context, kStateDeMux, kStateFlush);
      }
    }
  }
  if (target_ && writeCountdown_.Due(context.job.progressInterval)) {
    target_->ReportProgress(written, InputDuration(context), inputName_);
  }
}

int MergeHook::OpenNextInput(MCStateContext& context) {
  drainCursor_ = kNoStream;
  if (context.imageConverter) {
    context.imageConverter->params.streamSubtitleFile.clear();
    context.imageConverter->params.inputRotation = 0;
  }
  if (target_) target_->ResetProgress();
  if (context.lastDecodeTime != 0) {
    std::int64_t duration = InputDuration(context);
    if (duration == AV_NOPTS_VALUE || duration < 0) duration = context.lastDecodeTime;
    offset_ += std::max(duration, context.lastDecodeTime) + kInputGap;
  }
  context.lastDecodeTime = 0;
  av_packet_unref(context.packet);
  av_frame_unref(context.frame);
  avsubtitle_free(&context.subtitle);
  context.demuxer.reset();
  finishedCount_ = 0;
  finished_.fill(false);
  inputName_ = MCUtf8ToWide(inputs_[inputIndex_]);
  {
    std::lock_guard lock(context.decoderLock);
    for (auto& decoder : context.decoders) decoder.reset();
  }
  context.inputStreams.fill(nullptr);

  context.demuxer = std::make_unique<MCDeMuxerBase>();
  int result = context.demuxer->InitDeMuxer(inputs_[inputIndex_].c_str(), nullptr);
  if (result >= 0) {
    MCDeMuxerBase& demuxer = *context.demuxer;
    AVFormatContext* input = demuxer.FormatContext();
    if (demuxer.VideoIndex() >= 0) context.inputStreams[kSlotVideo] = input->streams[demuxer.VideoIndex()];
    if (demuxer.AudioIndex() >= 0) context.inputStreams[kSlotAudio] = input->streams[demuxer.AudioIndex()];
    if (demuxer.SubtitleIndex() >= 0 && context.job.keepSubtitles) {
      context.inputStreams[kSlotSubtitle] = input->streams[demuxer.SubtitleIndex()];
    }
    context.startTime = input->start_time != AV_NOPTS_VALUE ? input->start_time : 0;
    ChooseSubtitles(context);
    result = OpenDecoders(context);
  }
  for (int slot = 0; slot < kMCMediaTypeSlots; ++slot) {
    if (!context.inputStreams[slot] && !finished_[slot]) {
      finished_[slot] = true;
      ++finishedCount_;
    }
  }
  if (result >= 0) OweFill(context);
  if (result < 0) context.nextStateId = kStateError;
  return result;
}

// Subtitles of a kind the output cannot take are burned into the picture when there is one.
void MergeHook::ChooseSubtitles(MCStateContext& context) {
  const AVStream* in = context.inputStreams[kSlotSubtitle];
  if (!in) return;
  const bool bitmapIn = IsBitmapSubtitle(in->codecpar->codec_id);
  const AVStream* out = context.outputStreams[kSlotSubtitle];
  const bool differs = !out || bitmapIn != IsBitmapSubtitle(out->codecpar->codec_id);
  if (!differs) return;
  if (bitmapIn && context.imageConverter) context.imageConverter->params.streamSubtitleFile = inputs_[inputIndex_];
  if (out && bitmapIn && context.imageConverter) return;
  context.inputStreams[kSlotSubtitle] = nullptr;
}

int MergeHook::OpenDecoders(MCStateContext& context) {
  for (int slot : {kSlotVideo, kSlotAudio, kSlotSubtitle}) {
    AVStream* in = context.inputStreams[slot];
    if (!in || !context.outputStreams[slot]) continue;
    std::unique_ptr<MCDeCoderBase> decoder;
    int result = OpenDecoder(context, *in, decoder);
    if (result < 0) return result;
    const MCEnCoderBase* encoder = context.encoders[slot].get();
    if (encoder && encoder->codecContext) {
      const AVRational encoderBase = encoder->codecContext->time_base;
      // Where the output stands, seen from the new input's stamps.
      const std::int64_t start = lastPts_[slot] - av_rescale_q(offset_, AV_TIME_BASE_Q, encoderBase);
      if (slot == kSlotVideo && context.imageConverter) {
        context.imageConverter->params.inputRotation = static_cast<int>(StreamRotationDegrees(in));
        result = context.imageConverter->InitConvert(decoder->codecContext, encoder->codecContext, start);
      } else if (slot == kSlotAudio && context.audioConverter) {
        soundOffset_ = offset_;
        const AVRational sampleBase{1, decoder->codecContext->sample_rate};
        result = context.audioConverter->InitConvert(decoder->codecContext, encoder->codecContext,
                                                     av_rescale_q(start, encoderBase, sampleBase));
      }
    }
    InstallDecoder(context, slot, std::move(decoder), *in);
    if (result < 0) return result;
  }
  return 0;
}
