#include "mediaconvert/state/StateConvert.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include "mediaconvert/state/MCStateContext.h"

namespace {

bool IsFlowCode(int code) { return code == AVERROR(EAGAIN) || code == AVERROR_EOF; }

}  // namespace

int StateConvert::StateHandle(MCStateContext& context) {
  const int slot = context.currentStreamType;
  if (slot == kSlotSubtitle) {
    next_ = kStateEnCode;
    return 0;
  }
  MCIImageConvert* image = slot == kSlotVideo ? context.imageConverter.get() : nullptr;
  MCAudioConvertBase* audio = slot == kSlotAudio ? context.audioConverter.get() : nullptr;
  next_ = kStateDeCode;
  if (!image && !audio) return AVERROR(EAGAIN);
  int result = 0;
  if (context.currentStateId == kStateDeCode) {
    result = image ? image->SendFrameConvert(context.frame) : audio->SendFrameConvert(context.frame);
  }
  if (result >= 0 || IsFlowCode(result)) {
    result = image ? image->GetFrameConvert(context.frame) : audio->GetFrameConvert(context.frame);
  }
  if (result >= 0) {
    if (audio) {
      const AVCodecContext* encoder = context.encoders[kSlotAudio]->codecContext;
      context.frame->pts = av_rescale_q(context.frame->pts, AVRational{1, encoder->sample_rate}, encoder->time_base);
    }
    next_ = kStateEnCode;
  } else if (!IsFlowCode(result)) {
    context.stepFailure.SetError(result, "StateConvert::StateHandle");
    next_ = kStateError;
  }
  return result;
}
