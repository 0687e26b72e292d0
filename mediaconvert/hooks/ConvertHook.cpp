#include "mediaconvert/hooks/ConvertHook.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

#include "engine/media/codecs/encoder_capabilities.h"
#include "engine/media/util/mc_text.h"
#include "mediaconvert/hooks/IMCProgressTarget.h"
#include "mediaconvert/state/MCStateContext.h"

namespace {

constexpr int kDivisorPrecision = 1000;

}  // namespace

int ConvertHook::StatePrepare(MCStateContext& context) {
  if (context.currentStateId == kStateInit) LearnInput(context);
  if (context.currentStateId == kStateDeMux) AfterRead(context);
  if (CameFrom(context, kStateDeCode, kStateConvert) && context.currentStreamType == kSlotVideo) {
    DropSurplusPicture(context);
  }
  if (CameFrom(context, kStateEnCode, kStateMux)) AfterEncode(context);
  CancelCheck(context, target_);
  return 0;
}

void ConvertHook::LearnInput(const MCStateContext& context) {
  inputName_ = MCUtf8ToWide(context.inputPath);
  AVStream* video = context.inputStreams[kSlotVideo];
  if (!video || !context.demuxer || !context.demuxer->FormatContext()) return;
  const AVRational rate =
      NormalizeFrameRate(video, av_guess_frame_rate(context.demuxer->FormatContext(), video, nullptr));
  if (rate.num <= 0 || rate.den <= 0) return;
  AVRational divisor = av_d2q(context.job.frameSlotDivisor, kDivisorPrecision);
  if (divisor.num == 0 || divisor.den == 0) divisor = AVRational{1, 1};
  frameSlotTimeBase_ = av_div_q(av_inv_q(rate), divisor);
}

void ConvertHook::AfterRead(MCStateContext& context) {
  if (!target_ || !readCountdown_.Due(context.job.progressInterval)) return;
  const std::int64_t total = InputDuration(context);
  target_->ReportReadProgress(context.lastDecodeTime, total, inputName_);
  const int slot = context.currentStreamType;
  if (context.nextStateId == kStateMux && slot >= 0 && context.streamCopy[slot] && context.outputStreams[slot]) {
    const std::int64_t written =
        av_rescale_q(context.packet->dts, context.outputStreams[slot]->time_base, AV_TIME_BASE_Q);
    target_->ReportProgress(written, total, inputName_);
  }
}

void ConvertHook::DropSurplusPicture(MCStateContext& context) {
  const AVFrame* frame = context.frame;
  if (!frame || frame->pts == AV_NOPTS_VALUE || frameSlotTimeBase_.num <= 0) return;
  const std::int64_t slot =
      av_rescale_q(frame->pts, context.inputStreams[kSlotVideo]->time_base, frameSlotTimeBase_);
  if (slot <= lastFrameSlot_) {
    av_frame_unref(context.frame);
    SetStep(context, kStateConvert, kStateDeCode);
  } else {
    lastFrameSlot_ = slot;
  }
}

void ConvertHook::AfterEncode(MCStateContext& context) {
  if (!target_ || !writeCountdown_.Due(context.job.progressInterval)) return;
  target_->ReportProgress(EncoderTime(context, context.currentStreamType, context.packet->dts),
                          InputDuration(context), inputName_);
}

std::int64_t ConvertHook::InputDuration(const MCStateContext& context) const {
  const AVFormatContext* input = context.demuxer ? context.demuxer->FormatContext() : nullptr;
  return input ? input->duration : 0;
}
