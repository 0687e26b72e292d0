// The part of MergeHook that fills an input's span where it lacks a kind of stream the output
// has: black pictures (the background the pictures are fitted on) through the image converter,
// and silence through the audio converter after the last input. A lacking sound before another
// input needs nothing here: that input's opening is filled with silence when it starts.
extern "C" {
#include <libavutil/imgutils.h>
#include <libavutil/mathematics.h>
}

#include "mediaconvert/hooks/MergeHook.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

AVRational PictureRate(const AVCodecContext& encoder) {
  if (encoder.framerate.num > 0 && encoder.framerate.den > 0) return encoder.framerate;
  return av_inv_q(encoder.time_base);
}

// A black picture of the encoder's size and format; false when the format has no black.
bool MakeBlackPicture(AVFrame* frame, const AVCodecContext& encoder) {
  frame->format = encoder.pix_fmt;
  frame->width = encoder.width;
  frame->height = encoder.height;
  frame->sample_aspect_ratio = AVRational{1, 1};
  if (av_frame_get_buffer(frame, 0) < 0) return false;
  ptrdiff_t linesizes[4] = {};
  for (int plane = 0; plane < 4; ++plane) linesizes[plane] = frame->linesize[plane];
  return av_image_fill_black(frame->data, linesizes, encoder.pix_fmt, AVCOL_RANGE_MPEG, encoder.width,
                             encoder.height) >= 0;
}

}  // namespace

void MergeHook::OweFill(MCStateContext& context) {
  backgroundLeft_ = 0;
  backgroundNext_ = 0;
  silenceOwed_ = false;
  const std::int64_t duration = InputDuration(context);
  if (duration <= 0) return;
  const MCEnCoderBase* video = context.encoders[kSlotVideo].get();
  if (video && context.imageConverter && !context.inputStreams[kSlotVideo]) {
    const AVRational rate = PictureRate(*video->codecContext);
    backgroundLeft_ =
        av_rescale_rnd(duration, rate.num, static_cast<std::int64_t>(rate.den) * AV_TIME_BASE, AV_ROUND_UP);
  }
  silenceOwed_ = context.encoders[kSlotAudio] && context.audioConverter && !context.inputStreams[kSlotAudio];
}

bool MergeHook::FillGap(MCStateContext& context) {
  if (context.currentStateId == kStateInit) return false;
  const bool inputEnded = context.nextStateId == kStateFlush && context.currentStateId == kStateDeMux;
  if (context.nextStateId != kStateDeMux && !inputEnded) return false;
  if (backgroundLeft_ > 0) return SendBackground(context);
  if (inputEnded && silenceOwed_ && inputIndex_ + 1 == inputs_.size()) {
    silenceOwed_ = false;
    return SendClosingSilence(context);
  }
  return false;
}

// Sent as if decoded, so the image converter holds it like any picture and fills the pause
// before the next input with it.
bool MergeHook::SendBackground(MCStateContext& context) {
  const AVCodecContext& encoder = *context.encoders[kSlotVideo]->codecContext;
  av_frame_unref(context.frame);
  if (!MakeBlackPicture(context.frame, encoder)) {
    av_frame_unref(context.frame);
    backgroundLeft_ = 0;
    return false;
  }
  context.frame->pts =
      av_rescale_q(backgroundNext_, av_inv_q(PictureRate(encoder)), context.imageConverter->InputTimeBase());
  ++backgroundNext_;
  --backgroundLeft_;
  context.currentStreamType = kSlotVideo;
  SetStep(context, kStateDeCode, kStateConvert);
  return true;
}

// The sound runs on to the end of the last input's pictures; the converter then gives it out
// as after any step that left it frames.
bool MergeHook::SendClosingSilence(MCStateContext& context) {
  MCAudioConvertBase& converter = *context.audioConverter;
  const int rate = converter.InputSampleRate();
  if (rate <= 0) return false;
  const AVRational sampleBase{1, rate};
  const std::int64_t soundEnd = soundOffset_ + av_rescale_q(converter.NextInputTimestamp(), sampleBase, AV_TIME_BASE_Q);
  const std::int64_t missing = offset_ + InputDuration(context) - soundEnd;
  if (missing <= 0 || converter.SendSilence(av_rescale_q(missing, AV_TIME_BASE_Q, sampleBase)) < 0) return false;
  context.currentStreamType = kSlotAudio;
  SetStep(context, kStateEnCode, kStateConvert);
  return true;
}
