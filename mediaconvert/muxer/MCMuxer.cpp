#include "mediaconvert/muxer/MCMuxer.h"

#include <cstring>

#include "mediaconvert/muxer/container_stream_rules.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr char kAddStreamName[] = "MCMuxerBase::AddStream";
constexpr char kWritePacketName[] = "MCMuxerBase::WritePacket";
constexpr char kWriteHeadName[] = "MCMuxerBase::WriteHead";
constexpr char kWriteTrailerName[] = "MCMuxerBase::WriteTrailer";

constexpr int kLargestPacket = 1 << 30;  // 1 GiB
constexpr char kMp3FormatName[] = "mp3";

struct DictionaryFree {
  AVDictionary* entries = nullptr;
  ~DictionaryFree() { av_dict_free(&entries); }
};

}  // namespace

int MCMuxer::Fail(int code, const char* function) {
  error.SetError(code, function);
  return code;
}

int MCMuxer::InitOutputFmt(const char* fileName, const char* formatName) {
  const int code = MCMuxerBase::InitOutputFmt(fileName, formatName);
  if (code == 0) phase_ = Phase::kBeforeHead;
  return code;
}

int MCMuxer::AddStream(AVCodecParameters* parameters, AVRational& timeBase) {
  if (!formatContext || !parameters || phase_ != Phase::kBeforeHead) return Fail(AVERROR(EINVAL), kAddStreamName);
  AVStream* stream = avformat_new_stream(formatContext, nullptr);
  if (!stream) return Fail(AVERROR(ENOMEM), kAddStreamName);
  const unsigned containerTag = stream->codecpar->codec_tag;
  int code = avcodec_parameters_copy(stream->codecpar, parameters);
  if (code < 0) return Fail(code, kAddStreamName);
  // An input's tag may mean nothing, or something else, in this container.
  stream->codecpar->codec_tag = containerTag;
  stream->time_base = timeBase;
  AdjustStreamForContainer(*formatContext->oformat, *stream);
  timeBase = stream->time_base;
  code = avcodec_parameters_copy(parameters, stream->codecpar);
  if (code < 0) return Fail(code, kAddStreamName);
  return stream->index;
}

int MCMuxer::WritePacket(AVPacket* packet) {
  if (!formatContext || phase_ != Phase::kWriting) return Fail(AVERROR(EINVAL), kWritePacketName);
  if (packet && packet->size > kLargestPacket) return Fail(AVERROR(ENOSPC), kWritePacketName);
  const int code = av_interleaved_write_frame(formatContext, packet);
  return code < 0 ? Fail(code, kWritePacketName) : code;
}

int MCMuxer::WriteHead() {
  if (!formatContext || phase_ != Phase::kBeforeHead) return Fail(AVERROR(EINVAL), kWriteHeadName);
  DictionaryFree options;
  if (std::strcmp(formatContext->oformat->name, kMp3FormatName) == 0) {
    av_dict_set(&options.entries, "id3v2_version", "3", 0);
  }
  if (!(formatContext->oformat->flags & AVFMT_NOFILE) && !formatContext->pb) {
    const int opened = avio_open(&formatContext->pb, fileName.c_str(), AVIO_FLAG_WRITE);
    if (opened < 0) return Fail(opened, kWriteHeadName);
  }
  const int code = avformat_write_header(formatContext, &options.entries);
  if (code < 0) {
    // FFmpeg has torn its muxer down; this output can only be started again.
    phase_ = Phase::kFinished;
    return Fail(code, kWriteHeadName);
  }
  phase_ = Phase::kWriting;
  return 0;
}

int MCMuxer::WriteTrailer() {
  if (!formatContext || phase_ != Phase::kWriting) return Fail(AVERROR(EINVAL), kWriteTrailerName);
  phase_ = Phase::kFinished;
  const int code = av_write_trailer(formatContext);
  return code < 0 ? Fail(code, kWriteTrailerName) : code;
}
