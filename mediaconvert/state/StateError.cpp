#include "mediaconvert/state/StateError.h"

#include "mediaconvert/state/MCStateContext.h"

namespace {

const MCErrorInfo* WithText(const MCErrorInfo& info) { return info.errorText.empty() ? nullptr : &info; }

}  // namespace

const MCErrorInfo* FirstComponentError(const MCStateContext& context, bool afterDecoders) {
  const MCErrorInfo* found = nullptr;
  if (!afterDecoders) {
    if (context.demuxer) found = WithText(context.demuxer->Error());
    for (const auto& decoder : context.decoders) {
      if (!found && decoder) found = WithText(decoder->error);
    }
    return found;
  }
  for (const auto& encoder : context.encoders) {
    if (!found && encoder) found = WithText(encoder->error);
  }
  if (!found && context.muxer) found = WithText(context.muxer->error);
  if (!found && context.imageConverter) found = WithText(context.imageConverter->error);
  if (!found && context.audioConverter) found = WithText(context.audioConverter->error);
  return found;
}

int StateError::StateHandle(MCStateContext& context) {
  const MCErrorInfo* found = FirstComponentError(context, false);
  if (!found && context.error.code == 0) found = FirstComponentError(context, true);
  // A step that failed where no part of the run kept a record must not end as a success.
  if (!found && context.error.code == 0 && context.stepFailure.code != 0) found = &context.stepFailure;
  if (found) context.error = *found;
  next_ = kStateEnd;
  return context.error.code;
}
