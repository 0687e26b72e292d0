#include "mediaconvert/state/StateEnCode.h"

#include "mediaconvert/state/MCStateContext.h"

int StateEnCode::StateHandle(MCStateContext& context) {
  const int slot = context.currentStreamType;
  MCEnCoderBase* encoder = slot >= 0 ? context.encoders[slot].get() : nullptr;
  next_ = kStateError;
  if (!encoder) {
    context.stepFailure.SetError(AVERROR(EINVAL), "StateEnCode::StateHandle");
    return AVERROR(EINVAL);
  }
  int result = 0;
  if (context.currentStateId == kStateConvert) {
    result = slot == kSlotSubtitle ? encoder->SendFrame(nullptr, &context.subtitle)
                                   : encoder->SendFrame(context.frame, nullptr);
  }
  if (result >= 0 || context.currentStateId != kStateConvert) result = encoder->EnCodeFrame(context.packet);
  if (result >= 0) {
    next_ = kStateMux;
  } else if (result == AVERROR(EAGAIN)) {
    next_ = slot == kSlotSubtitle ? kStateDeCode : kStateConvert;
  } else if (result == AVERROR_EOF) {
    next_ = kStateFlush;
  } else {
    context.stepFailure.SetError(result, "StateEnCode::StateHandle");
  }
  return result;
}
