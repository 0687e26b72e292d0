#include "engine/output/hardware_encoder.h"

#include <atomic>
#include <memory>

#include "engine/media/codecs/hardware_codecs.h"
#include "engine/output/rate_control.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr int kKilo = 1000;

// The AMD runtime answer: -1 not known yet, 0 unusable, 1 usable.
std::atomic<int> g_amfRuntime{-1};

struct FormatContextFree {
  void operator()(AVFormatContext* c) const { avformat_free_context(c); }
};
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextFree>;

struct CodecContextFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;

// The muxer FFmpeg picks for the file name; nothing is opened on disk.
FormatContextPtr GuessMuxer(const std::string& path) {
  AVFormatContext* context = nullptr;
  if (avformat_alloc_output_context2(&context, nullptr, nullptr, path.c_str()) < 0) return nullptr;
  return FormatContextPtr(context);
}

void ApplyMode(AVCodecContext* c, const std::string& mode, int qualityLevel) {
  if (mode == kModeCqp) {
    c->global_quality = qualityLevel;
  } else if (mode == kModeVbr) {
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->qmin = qualityLevel;
    c->qmax = qualityLevel;
  } else if (mode == kModeCbr) {
    c->rc_max_rate = static_cast<int64_t>(qualityLevel) * kKilo;
    c->rc_min_rate = c->rc_max_rate;
    c->rc_buffer_size = qualityLevel * kKilo;
  }
}

}  // namespace

std::string SelectHardwareEncoder(const std::string& path, int width, int height, int fps, int qualityLevel,
                                  const std::string& mode) {
  FormatContextPtr muxer = GuessMuxer(path);
  if (!muxer) return "";
  const int codecId = muxer->oformat->video_codec;
  muxer.reset();
  for (const std::string& name : HardwareEncoderCandidates(codecId))
    if (TestOpenEncoder(path, name, fps, qualityLevel, mode, width, height)) return name;
  return "";
}

std::vector<std::string> HardwareEncoderCandidates(int codecId) {
  std::vector<std::string> names;
  switch (codecId) {
    case AV_CODEC_ID_MPEG2VIDEO:
      PushEncoderName(names, "mpeg2_qsv");
      break;
    case AV_CODEC_ID_MJPEG:
      PushEncoderName(names, "mjpeg_qsv");
      break;
    case AV_CODEC_ID_H264:
      PushEncoderName(names, "h264_qsv");
      PushEncoderName(names, "h264_nvenc");
      if (IsAmfRuntimeUsable()) PushEncoderName(names, "h264_amf");
      break;
    case AV_CODEC_ID_VP9:
      PushVp9QsvName(names);
      break;
    case AV_CODEC_ID_HEVC:
      PushEncoderName(names, "hevc_qsv");
      PushEncoderName(names, "hevc_nvenc");
      if (IsAmfRuntimeUsable()) PushEncoderName(names, "hevc_amf");
      break;
    default:
      break;
  }
  return names;
}

bool IsAmfRuntimeUsable() {
  const int known = g_amfRuntime.load();
  if (known >= 0) return known == 1;
  // The runtime is a Windows library with no counterpart here: no version information at all,
  // which is remembered as unusable.
  g_amfRuntime.store(0);
  return false;
}

bool TestOpenEncoder(const std::string& path, const std::string& encoderName, int fps, int qualityLevel,
                     const std::string& mode, int width, int height) {
  FormatContextPtr muxer = GuessMuxer(path);
  const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName.c_str());
  if (!muxer || !encoder || fps <= 0 || !avformat_new_stream(muxer.get(), encoder)) return false;
  CodecContextPtr c(avcodec_alloc_context3(encoder));
  if (!c) return false;
  const std::string rateMode = mode.empty() ? RateControlMode(true, encoder->id) : mode;
  c->codec_id = encoder->id;
  c->width = width;
  c->height = height;
  c->framerate = AVRational{fps, 1};
  c->time_base = AVRational{1, fps};
  c->pix_fmt = encoder->pix_fmts ? encoder->pix_fmts[0] : static_cast<AVPixelFormat>(0);
  c->bit_rate = static_cast<int64_t>(qualityLevel) * kKilo;
  ApplyMode(c.get(), rateMode, qualityLevel);
  return avcodec_open2(c.get(), encoder, nullptr) >= 0;
}
