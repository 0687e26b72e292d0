// Subtitle files burned into the picture.
#include "engine/media/demux/MCDeMuxerBase.h"
#include "mediaconvert/video/MCVideoFilterGraph.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

bool IsTextSubtitle(const AVStream* stream) {
  const AVCodecDescriptor* descriptor = avcodec_descriptor_get(stream->codecpar->codec_id);
  return descriptor && (descriptor->props & AV_CODEC_PROP_TEXT_SUB);
}

}  // namespace

int MCVideoFilterGraph::AddSubtitles(const std::string& path, int, int, int, int) {
  if (!graph_) return 0;
  MCDeMuxerBase input;
  const int opened = input.InitDeMuxer(path.c_str(), nullptr);
  if (opened < 0) return opened;
  if (input.SubtitleIndex() < 0) return AVERROR_STREAM_NOT_FOUND;
  if (!IsTextSubtitle(input.FormatContext()->streams[input.SubtitleIndex()])) return AVERROR_PATCHWELCOME;
  AVFilterContext* subtitles = nullptr;
  const std::string name = Numbered("subtitles");
  ++counter_;
  const int result = CreateNamed(&subtitles, "subtitles", name, {{"filename", path}});
  return result < 0 ? result : Append(subtitles);
}
