#include "engine/media/muxer/MCMuxerBase.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr char kInitOutputFmtName[] = "MCMuxerBase::InitOutputFmt";

struct CodecByExtensions {
  const char* extensions;  // the output format's extension list, exactly as FFmpeg spells it
  AVCodecID codec;
};

// Video codecs preferred over FFmpeg's defaults for these containers.
constexpr CodecByExtensions kVideoOverrides[] = {
    {"avi", AV_CODEC_ID_H264},          {"flv", AV_CODEC_ID_H264}, {"wtv", AV_CODEC_ID_H264},
    {"ts,m2t,m2ts,mts", AV_CODEC_ID_H264}, {"rm,ra", AV_CODEC_ID_RV20}, {"webm", AV_CODEC_ID_VP8},
    {"asf,wmv,wma", AV_CODEC_ID_MPEG4},
};

constexpr CodecByExtensions kAudioOverrides[] = {
    {"mkv", AV_CODEC_ID_AAC},
};

constexpr CodecByExtensions kTextSubtitleOverrides[] = {
    {"mp4", AV_CODEC_ID_MOV_TEXT}, {"mov", AV_CODEC_ID_MOV_TEXT}, {"3gp", AV_CODEC_ID_MOV_TEXT},
    {"mkv", AV_CODEC_ID_ASS},      {"webm", AV_CODEC_ID_WEBVTT},
};

constexpr CodecByExtensions kBitmapSubtitleOverrides[] = {
    {"mp4", AV_CODEC_ID_DVD_SUBTITLE},
    {"mkv", AV_CODEC_ID_DVD_SUBTITLE},
};

template <size_t N>
void Override(const CodecByExtensions (&table)[N], const char* extensions, int& id) {
  if (!extensions) return;
  for (const auto& entry : table) {
    if (std::strcmp(entry.extensions, extensions) == 0) {
      id = entry.codec;
      return;
    }
  }
}

}  // namespace

MCMuxerBase::~MCMuxerBase() { FreeContext(); }

void MCMuxerBase::FreeContext() {
  if (!formatContext) return;
  avio_closep(&formatContext->pb);
  avformat_free_context(formatContext);
  formatContext = nullptr;
}

int MCMuxerBase::InitOutputFmt(const char* name, const char* formatName) {
  int code = AVERROR(EINVAL);
  if (name) {
    AVFormatContext* context = nullptr;
    code = avformat_alloc_output_context2(&context, nullptr, formatName, name);
    if (code >= 0) {
      FreeContext();
      fileName = name;
      formatContext = context;
      return 0;
    }
  }
  error.SetError(code, kInitOutputFmtName);
  return code;
}

void MCMuxerBase::GetDefaultCodecIds(int& video, int& audio, int& textSubtitle, int& bitmapSubtitle) const {
  video = audio = textSubtitle = bitmapSubtitle = 0;
  if (!formatContext || !formatContext->oformat) return;
  const AVOutputFormat* format = formatContext->oformat;
  video = format->video_codec;
  audio = format->audio_codec;
  const AVCodecDescriptor* subtitle = avcodec_descriptor_get(format->subtitle_codec);
  if (subtitle && (subtitle->props & AV_CODEC_PROP_TEXT_SUB)) {
    textSubtitle = format->subtitle_codec;
  } else {
    bitmapSubtitle = format->subtitle_codec;
  }
  Override(kVideoOverrides, format->extensions, video);
  Override(kAudioOverrides, format->extensions, audio);
  Override(kTextSubtitleOverrides, format->extensions, textSubtitle);
  Override(kBitmapSubtitleOverrides, format->extensions, bitmapSubtitle);
}
