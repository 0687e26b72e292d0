#include "mediaconvert/video/MCVideoFilterGraph.h"

#include "mediaconvert/video/CNumericLocaleScope.h"
#include "mediaconvert/video/video_filter_text.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace {

constexpr AVRational kFormatTimeBase = {1, 30};
constexpr AVRational kUnknownAspect = {0, 1};

}  // namespace

MCVideoFilterGraph::MCVideoFilterGraph(IVideoFilterInit* initialiser) : initialiser_(initialiser) {}

MCVideoFilterGraph::~MCVideoFilterGraph() { avfilter_graph_free(&graph_); }

void MCVideoFilterGraph::SetRunningSize(int width, int height) {
  width_ = width;
  height_ = height;
}

int MCVideoFilterGraph::InitFromInterface() {
  if (!initialiser_) return -1;
  const int result = initialiser_->InitFilterGraph(&graph_, &source_, &sink_);
  chainEnd_ = source_;
  return result;
}

int MCVideoFilterGraph::InitFromCodec(const AVCodecContext* codec) {
  if (!codec) return -1;
  return InitSourceAndSink(codec->width, codec->height, codec->pix_fmt, codec->time_base, codec->sample_aspect_ratio,
                           codec->pix_fmt);
}

int MCVideoFilterGraph::InitFromCodecs(const AVCodecContext* decoder, const AVCodecContext* encoder) {
  if (!decoder || !encoder) return -1;
  return InitSourceAndSink(decoder->width, decoder->height, decoder->pix_fmt, decoder->time_base,
                           decoder->sample_aspect_ratio, encoder->pix_fmt);
}

int MCVideoFilterGraph::InitFromFormat(AVPixelFormat format, int width, int height) {
  return InitSourceAndSink(width, height, format, kFormatTimeBase, kUnknownAspect, format);
}

int MCVideoFilterGraph::InitSourceAndSink(int width, int height, AVPixelFormat sourceFormat, AVRational sourceTimeBase,
                                          AVRational aspect, AVPixelFormat sinkFormat) {
  avfilter_graph_free(&graph_);
  graph_ = avfilter_graph_alloc();
  if (!graph_) return AVERROR(ENOMEM);
  int result = Create(&source_, "buffer", "in", VideoSourceArgs(width, height, sourceFormat, sourceTimeBase, aspect));
  if (result < 0) return result;
  result = avfilter_graph_create_filter(&sink_, avfilter_get_by_name("buffersink"), "out", nullptr, nullptr, graph_);
  if (result < 0) return result;
  const AVPixelFormat formats[] = {sinkFormat, AV_PIX_FMT_NONE};
  result = av_opt_set_int_list(sink_, "pix_fmts", formats, AV_PIX_FMT_NONE, AV_OPT_SEARCH_CHILDREN);
  if (result < 0) {
    av_log(nullptr, AV_LOG_ERROR, "Cannot set output pixel format\n");
    return result;
  }
  width_ = width;
  height_ = height;
  chainEnd_ = source_;
  return 0;
}

int MCVideoFilterGraph::Create(AVFilterContext** context, const char* filter, const std::string& name,
                               const std::string& options) {
  const AVFilter* kind = avfilter_get_by_name(filter);
  if (!kind) return AVERROR_FILTER_NOT_FOUND;
  CNumericLocaleScope cNumbers;
  return avfilter_graph_create_filter(context, kind, name.c_str(), options.empty() ? nullptr : options.c_str(),
                                      nullptr, graph_);
}

int MCVideoFilterGraph::CreateNamed(AVFilterContext** context, const char* filter, const std::string& name,
                                    const NamedOptions& options) {
  const AVFilter* kind = avfilter_get_by_name(filter);
  if (!kind) return AVERROR_FILTER_NOT_FOUND;
  AVFilterContext* made = avfilter_graph_alloc_filter(graph_, kind, name.c_str());
  if (!made) return AVERROR(ENOMEM);
  CNumericLocaleScope cNumbers;
  for (const auto& [key, value] : options) {
    const int result = av_opt_set(made, key.c_str(), value.c_str(), AV_OPT_SEARCH_CHILDREN);
    if (result < 0) {
      avfilter_free(made);
      return result;
    }
  }
  const int result = avfilter_init_dict(made, nullptr);
  if (result < 0) {
    avfilter_free(made);
    return result;
  }
  *context = made;
  return 0;
}

int MCVideoFilterGraph::Append(AVFilterContext* stage) {
  const int result = avfilter_link(chainEnd_, 0, stage, 0);
  if (result < 0) return result;
  chainEnd_ = stage;
  return 0;
}

int MCVideoFilterGraph::AppendNew(const char* filter, const std::string& name, const std::string& options) {
  AVFilterContext* stage = nullptr;
  const int result = Create(&stage, filter, name, options);
  return result < 0 ? result : Append(stage);
}

std::string MCVideoFilterGraph::Numbered(const char* base) const { return base + std::to_string(counter_); }

AVFilterGraph* MCVideoFilterGraph::Finish() {
  if (!graph_ || !chainEnd_ || !sink_) return nullptr;
  if (avfilter_link(chainEnd_, 0, sink_, 0) < 0) return nullptr;
  // Expressions such as the rotation angle are parsed while the graph is configured.
  CNumericLocaleScope cNumbers;
  if (avfilter_graph_config(graph_, nullptr) < 0) return nullptr;
  configured_ = true;
  return graph_;
}

int MCVideoFilterGraph::SendFrame(AVFrame* frame) {
  if (!source_) return AVERROR(EINVAL);
  if (!frame) return EndInputs();
  const std::int64_t now = av_rescale_q(frame->pts, timeBase, AV_TIME_BASE_Q);
  int result = av_buffersrc_add_frame(source_, frame);
  if (result < 0) return result;
  for (BurnedSubtitle& subtitle : subtitles_) {
    if (subtitle.sentUntil != -1 && subtitle.sentUntil >= now) continue;
    bool pushFailed = false;
    result = UpdateSubtitle(subtitle, now, frame, &pushFailed);
    if (pushFailed) return result;
  }
  return result;
}
