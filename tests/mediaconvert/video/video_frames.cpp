#include "tests/mediaconvert/video/video_frames.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include "engine/media/demux/MCDeMuxerBase.h"
#include "mediaconvert/codec/MCDeCoderBase.h"
#include "tests/engine/media/support/media_programs.h"

std::string FilterOption(AVFilterGraph* graph, const char* instance, const char* key) {
  AVFilterContext* filter = avfilter_graph_get_filter(graph, instance);
  if (!filter) return "missing";
  std::uint8_t* value = nullptr;
  if (av_opt_get(filter, key, AV_OPT_SEARCH_CHILDREN, &value) < 0) return "unset";
  std::string text(reinterpret_cast<char*>(value));
  av_free(value);
  return text;
}

std::vector<FramePtr> TestPictures(const std::string& folder, int width, int height, int count) {
  return SourcePictures(folder, "testsrc2", width, height, count);
}

std::vector<FramePtr> SourcePictures(const std::string& folder, const std::string& source, int width, int height,
                                     int count) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  const std::string path = folder + "/pictures_" + source.substr(0, source.find('=')) + "_" + size + ".mkv";
  std::vector<FramePtr> pictures;
  if (!RunFfmpeg({"-f", "lavfi", "-i", source + (source.find('=') == std::string::npos ? "=" : ":") + "size=" + size,
                  "-frames:v", std::to_string(count), "-c:v", "ffv1", "-pix_fmt", "yuv420p", path})) {
    return pictures;
  }
  MCDeMuxerBase demuxer;
  if (demuxer.InitDeMuxer(path.c_str(), nullptr) < 0) return pictures;
  const AVStream* stream = demuxer.FormatContext()->streams[demuxer.VideoIndex()];
  MCDeCoderBase decoder;
  if (decoder.InitDeCoder(stream->codecpar, stream->time_base.num, stream->time_base.den, nullptr) < 0) return pictures;
  AVPacket* packet = av_packet_alloc();
  bool more = true;
  while (more) {
    more = demuxer.GetStreamPacket(packet) == 0 && packet->data;
    decoder.SendPacket(more ? packet : nullptr);
    FramePtr frame(av_frame_alloc());
    while (decoder.ReceiveFrame(frame.get(), nullptr) == 0) {
      frame->pts = 2 * static_cast<std::int64_t>(pictures.size());
      pictures.push_back(std::move(frame));
      frame.reset(av_frame_alloc());
    }
    av_packet_unref(packet);
  }
  av_packet_free(&packet);
  return pictures;
}

std::vector<FramePtr> DrainSink(AVFilterContext* source, AVFilterContext* sink) {
  std::vector<FramePtr> out;
  if (av_buffersrc_add_frame(source, nullptr) < 0) return out;
  for (;;) {
    FramePtr frame(av_frame_alloc());
    if (av_buffersink_get_frame(sink, frame.get()) < 0) break;
    out.push_back(std::move(frame));
  }
  return out;
}

double PlaneMean(const AVFrame& frame, int plane) {
  const int width = plane ? (frame.width + 1) / 2 : frame.width;
  const int height = plane ? (frame.height + 1) / 2 : frame.height;
  double sum = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) sum += frame.data[plane][y * frame.linesize[plane] + x];
  }
  return sum / (double(width) * height);
}
