#include "mediaconvert/state/StateDeCode.h"

#include "mediaconvert/state/MCStateContext.h"

int StateDeCode::StateHandle(MCStateContext& context) {
  const int slot = context.currentStreamType;
  MCDeCoderBase* decoder = slot >= 0 ? context.decoders[slot].get() : nullptr;
  next_ = kStateDeMux;
  if (!decoder) return AVERROR(EINVAL);
  if (context.currentStateId == kStateDeMux || context.currentStateId == kStateFlush) {
    decoder->SendPacket(context.packet);
  }
  const int result = decoder->ReceiveFrame(context.frame, &context.subtitle);
  if (result >= 0) {
    next_ = kStateConvert;
  } else if (result == AVERROR_EOF) {
    next_ = slot == kSlotSubtitle ? kStateDeMux : kStateFlush;
  } else if (result == AVERROR_EXIT || (result == AVERROR(EAGAIN) && decoder->HasPendingPacket())) {
    // Stopped: this step runs again on resuming, with the packet the decoder kept. A kept
    // packet goes in before another one is read.
    next_ = kStateDeCode;
  }
  return result;
}
