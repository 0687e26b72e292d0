#include "mediaconvert/hooks/TitlePageHook.h"

#include <algorithm>
#include <limits>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "engine/media/probe/MCFFMpegFilePlus.h"
#include "engine/media/util/mc_text.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr char kStateInitFunction[] = "TitlePageHook::StateInit";
constexpr int kTitlePhase = 1;
constexpr int kInputPhase = 2;
// Start of the image converter that fills no opening before the title picture.
constexpr std::int64_t kNoOpening = std::numeric_limits<std::int64_t>::max();

}  // namespace

TitlePageHook::TitlePageHook(MCTitlePage title, IMCProgressTarget* target)
    : title_(std::move(title)), target_(target) {}

TitlePageHook::~TitlePageHook() { av_frame_free(&heldFrame_); }

int TitlePageHook::StatePrepare(MCStateContext& context) {
  if (context.nextStateId == kStateInit) context.job.streamCopyAllowed = false;
  if (phase_ == kTitlePhase && CameFrom(context, kStateEnCode, kStateConvert)) {
    // The title picture is in the encoder: on to the input.
    SetStep(context, kStateInit, kStateDeMux);
  }
  if (phase_ == kTitlePhase && context.nextStateId == kStateFlush) TitleMediaEnded(context);
  if (CameFrom(context, kStateDeCode, kStateConvert)) TakeOrHold(context);
  if (CameFrom(context, kStateConvert, kStateEnCode)) Restamp(context);
  if (phase_ == kTitlePhase && CameFrom(context, kStateDeMux, kStateDeCode) &&
      context.currentStreamType != kSlotVideo) {
    // Only the title media's pictures matter.
    SetStep(context, kStateDeMux, kStateDeMux);
  }
  if (CameFrom(context, kStateInit, kStateDeMux)) return StateInit(context);
  CancelCheck(context, target_);
  return 0;
}

void TitlePageHook::TitleMediaEnded(MCStateContext& context) {
  const bool video = context.outputStreams[kSlotVideo] && context.decoders[kSlotVideo];
  if (drainStarted_) {
    if (video && heldFrame_ && heldFrame_->data[0]) {
      av_frame_unref(context.frame);
      av_frame_move_ref(context.frame, heldFrame_);
      pictureTaken_ = true;
      context.currentStreamType = kSlotVideo;
      SetStep(context, kStateDeCode, kStateConvert);
    } else {
      SetStep(context, kStateInit, kStateDeMux);
    }
    return;
  }
  if (!video) {
    SetStep(context, kStateInit, kStateDeMux);
    return;
  }
  context.currentStreamType = kSlotVideo;
  av_packet_unref(context.packet);
  context.packet->stream_index = context.inputStreams[kSlotVideo]->index;
  SetStep(context, kStateDeMux, kStateDeCode);
  drainStarted_ = true;
}

void TitlePageHook::TakeOrHold(MCStateContext& context) {
  if (phase_ != kTitlePhase || pictureTaken_ || context.currentStreamType != kSlotVideo) return;
  AVFrame* frame = context.frame;
  if (frame->pts == AV_NOPTS_VALUE) frame->pts = 0;
  const std::int64_t t = FrameTime(context, kSlotVideo, *frame);
  if (t == AV_NOPTS_VALUE || t >= title_.start) {
    pictureTaken_ = true;
    return;
  }
  av_frame_unref(heldFrame_);
  av_frame_ref(heldFrame_, frame);
  av_frame_unref(frame);
  SetStep(context, kStateConvert, kStateDeCode);
}

void TitlePageHook::Restamp(MCStateContext& context) {
  const int slot = context.currentStreamType;
  const MCEnCoderBase* encoder = slot >= 0 ? context.encoders[slot].get() : nullptr;
  if (!encoder) return;
  const AVRational timeBase = encoder->codecContext->time_base;
  if (phase_ == kTitlePhase) {
    context.frame->pts = 0;
  } else if (slot == kSlotSubtitle) {
    context.subtitle.pts += title_.duration;
  } else if (slot == kSlotVideo) {
    context.frame->pts += av_rescale_q(title_.duration, AV_TIME_BASE_Q, timeBase);
  }
  if (target_ && slot != kSlotSubtitle && writeCountdown_.Due(context.job.progressInterval)) {
    target_->ReportProgress(context.frame->pts, av_rescale_q(total_, AV_TIME_BASE_Q, timeBase), inputName_);
  }
}

int TitlePageHook::StateInit(MCStateContext& context) {
  ++phase_;
  if (phase_ == kTitlePhase) {
    const AVFormatContext* input = context.demuxer ? context.demuxer->FormatContext() : nullptr;
    total_ = (input && input->duration > 0 ? input->duration : 0) + title_.duration;
  }
  context.demuxer.reset();
  inputName_ = MCUtf8ToWide(context.inputPath);
  {
    std::lock_guard lock(context.decoderLock);
    for (auto& decoder : context.decoders) decoder.reset();
  }
  context.inputStreams.fill(nullptr);
  const bool titleIsInput = title_.mediaFile == context.inputPath;
  if (titleIsInput && context.imageConverter) savedSubtitleFile_ = context.imageConverter->params.streamSubtitleFile;

  context.demuxer = std::make_unique<MCDeMuxerBase>();
  const std::string& path = phase_ == kTitlePhase ? title_.mediaFile : context.inputPath;
  int result = context.demuxer->InitDeMuxer(path.c_str(), nullptr);
  if (result >= 0 && phase_ == kTitlePhase && titleIsInput) result = SeekWithRetries(*context.demuxer, title_.start);
  if (result >= 0 && !heldFrame_ && !(heldFrame_ = av_frame_alloc())) {
    result = AVERROR(ENOMEM);
    context.error.SetError(result, kStateInitFunction);
  }
  if (result >= 0) result = OpenStreams(context);
  if (result >= 0 && phase_ == kTitlePhase) title_.start -= context.startTime;
  if (result < 0) context.nextStateId = kStateError;
  return result;
}

int TitlePageHook::OpenStreams(MCStateContext& context) {
  MCDeMuxerBase& demuxer = *context.demuxer;
  AVFormatContext* input = demuxer.FormatContext();
  const int indexes[] = {demuxer.VideoIndex(), demuxer.AudioIndex(), -1, demuxer.SubtitleIndex(), -1};
  for (int slot = 0; slot < kMCMediaTypeSlots; ++slot) {
    context.inputStreams[slot] = indexes[slot] >= 0 ? input->streams[indexes[slot]] : nullptr;
  }
  context.startTime = input->start_time != AV_NOPTS_VALUE ? input->start_time : 0;
  const bool title = phase_ == kTitlePhase;
  for (int slot : {kSlotVideo, kSlotAudio, kSlotSubtitle}) {
    AVStream* in = context.inputStreams[slot];
    if (!in || !context.outputStreams[slot]) continue;
    std::unique_ptr<MCDeCoderBase> decoder;
    int result = OpenDecoder(context, *in, decoder);
    if (result < 0) return result;
    const MCEnCoderBase* encoder = context.encoders[slot].get();
    if (slot == kSlotVideo && context.imageConverter && encoder) {
      MCImageConvertBase& converter = *context.imageConverter;
      std::swap(converter.params.streamSubtitleFile, savedSubtitleFile_);
      converter.params.keepAspect = title ? title_.keepAspect : context.job.effects.keepAspect;
      converter.params.rotation = title ? title_.rotation : context.job.effects.rotation;
      converter.params.inputRotation = static_cast<int>(StreamRotationDegrees(in));
      const std::int64_t start =
          title ? kNoOpening : av_rescale_q(-title_.duration, AV_TIME_BASE_Q, encoder->codecContext->time_base);
      result = converter.InitConvert(decoder->codecContext, encoder->codecContext, start);
    } else if (slot == kSlotAudio && context.audioConverter && encoder) {
      const AVRational sampleBase{1, decoder->codecContext->sample_rate};
      const std::int64_t start = title ? 0 : av_rescale_q(-title_.duration, AV_TIME_BASE_Q, sampleBase);
      result = context.audioConverter->InitConvert(decoder->codecContext, encoder->codecContext, start);
    }
    InstallDecoder(context, slot, std::move(decoder), *in);
    if (result < 0) return result;
  }
  return 0;
}
