#include "mediaconvert/audio/MCAudioFilterGraph.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

#include "mediaconvert/audio/audio_filter_text.h"

MCAudioFilterGraph::MCAudioFilterGraph(IAudioFilterInit* initialiser)
    : initialiser_(initialiser), predictedBackgroundStamp_(AV_NOPTS_VALUE) {}

MCAudioFilterGraph::~MCAudioFilterGraph() {
  avfilter_graph_free(&graph_);
  CloseBackground();
}

int MCAudioFilterGraph::InitFromInterface() {
  if (!initialiser_) return AVERROR(EINVAL);
  const int result = initialiser_->InitFilterGraph(&graph_, &source_, &sink_);
  chainEnd_ = source_;
  return result;
}

int MCAudioFilterGraph::CreateFilter(AVFilterContext** context, const char* filter, const char* name,
                                     const std::string& options) {
  if (!graph_) return AVERROR(EINVAL);
  return avfilter_graph_create_filter(context, avfilter_get_by_name(filter), name, options.c_str(), nullptr, graph_);
}

int MCAudioFilterGraph::AddStage(const char* filter, const char* name, const std::string& options, unsigned input) {
  if (!chainEnd_) return AVERROR(EINVAL);
  AVFilterContext* stage = nullptr;
  int result = CreateFilter(&stage, filter, name, options);
  if (result < 0) return result;
  result = avfilter_link(chainEnd_, 0, stage, input);
  if (result < 0) return result;
  chainEnd_ = stage;
  return 0;
}

int MCAudioFilterGraph::AddVolume(double factor) { return AddStage("volume", "volume", FilterNumberText(factor)); }

int MCAudioFilterGraph::AddTempo(double factor) { return AddStage("atempo", "atempo", FilterNumberText(factor)); }

int MCAudioFilterGraph::AddBackgroundAudio(double volume, std::int64_t start, const std::string& file,
                                           int mainSampleRate) {
  if (mainSampleRate <= 0 || !chainEnd_) return AVERROR(EINVAL);
  mainTimeBase_ = AVRational{1, mainSampleRate};
  backgroundStart_ = start;
  backgroundVolume_ = volume;
  int result = OpenBackgroundAudio(file);
  if (result < 0) return result;

  const std::string sourceArgs = AudioSourceArgs(backgroundDecoder_->sample_rate, backgroundDecoder_->sample_fmt,
                                                 backgroundDecoder_->ch_layout);
  AVFilterContext* in1 = nullptr;
  AVFilterContext* volume2 = nullptr;
  AVFilterContext* amix = nullptr;
  if (sourceArgs.empty() || backgroundDecoder_->sample_rate <= 0) return AVERROR(EINVAL);
  if ((result = CreateFilter(&in1, "abuffer", "in1", sourceArgs)) < 0 ||
      (result = CreateFilter(&volume2, "volume", "volume2", FilterNumberText(backgroundVolume_))) < 0 ||
      (result = CreateFilter(&amix, "amix", "amix", "inputs=2")) < 0 ||
      (result = avfilter_link(in1, 0, volume2, 0)) < 0 || (result = avfilter_link(chainEnd_, 0, amix, 0)) < 0)
    return result;
  chainEnd_ = amix;
  if ((result = avfilter_link(volume2, 0, amix, 1)) < 0) return result;
  backgroundSource_ = in1;
  return 0;
}

int MCAudioFilterGraph::OpenBackgroundAudio(const std::string& file) {
  CloseBackground();
  int result = avformat_open_input(&backgroundFormat_, file.c_str(), nullptr, nullptr);
  if (result < 0) return result;
  av_format_inject_global_side_data(backgroundFormat_);
  if (backgroundFormat_->pb) backgroundFormat_->pb->eof_reached = 0;
  const AVCodec* codec = nullptr;
  if ((result = avformat_find_stream_info(backgroundFormat_, nullptr)) >= 0)
    result = av_find_best_stream(backgroundFormat_, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
  if (result >= 0 && !codec) result = -1;
  if (result >= 0) {
    backgroundStream_ = backgroundFormat_->streams[result];
    backgroundDecoder_ = avcodec_alloc_context3(codec);
    if (!backgroundDecoder_) result = AVERROR(ENOMEM);
  }
  if (result >= 0) result = avcodec_parameters_to_context(backgroundDecoder_, backgroundStream_->codecpar);
  if (result >= 0) result = avcodec_open2(backgroundDecoder_, codec, nullptr);
  if (result < 0) {
    CloseBackground();
    return result;
  }
  backgroundDecoder_->pkt_timebase = backgroundStream_->time_base;
  pendingPacket_ = av_packet_alloc();
  backgroundFrame_ = av_frame_alloc();
  return pendingPacket_ && backgroundFrame_ ? 0 : AVERROR(ENOMEM);
}

void MCAudioFilterGraph::CloseBackground() {
  av_packet_free(&pendingPacket_);
  av_frame_free(&backgroundFrame_);
  avcodec_free_context(&backgroundDecoder_);
  avformat_close_input(&backgroundFormat_);
  backgroundStream_ = nullptr;
}

AVFilterGraph* MCAudioFilterGraph::Finish() {
  if (!graph_ || !chainEnd_ || !sink_) return nullptr;
  if (avfilter_link(chainEnd_, 0, sink_, 0) < 0 || avfilter_graph_config(graph_, nullptr) < 0) return nullptr;
  return graph_;
}
