#include "engine/media/fixers/MCswfFmtBugfixer.h"

#include <cstdint>

#include "engine/media/mediainfo/mediainfo_queries.h"

extern "C" {
#include <libavformat/avformat.h>
}

bool MCswfFmtBugfixer::FixFile(AVFormatContext* context) {
  if (!context || !context->iformat || !context->url) return false;
  const auto wholeSeconds = static_cast<std::int64_t>(MediaInfoGetDuration(context->url));
  if (wholeSeconds <= 0) return false;
  context->duration = wholeSeconds * AV_TIME_BASE;
  for (unsigned i = 0; i < context->nb_streams; ++i) {
    AVStream* stream = context->streams[i];
    stream->duration = av_rescale_q(context->duration, AVRational{1, AV_TIME_BASE}, stream->time_base);
  }
  return true;
}
