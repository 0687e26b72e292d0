#include "engine/media/codecs/hardware_codecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

constexpr char kVp9QsvEncoder[] = "vp9_qsv";

struct HardwareEncoders {
  AVCodecID codec;
  std::vector<std::string> namesBeforeAmf;
  std::string amfName;  // empty when the codec has no AMD encoder
  std::vector<std::string> namesAfterAmf;
};

const HardwareEncoders kHardwareEncoders[] = {
    {AV_CODEC_ID_MPEG2VIDEO, {"mpeg2_qsv"}, "", {}},
    {AV_CODEC_ID_MJPEG, {"mjpeg_qsv"}, "", {}},
    {AV_CODEC_ID_H264, {"h264_nvenc"}, "h264_amf", {"h264_qsv"}},
    {AV_CODEC_ID_VP9, {kVp9QsvEncoder}, "", {}},
    {AV_CODEC_ID_HEVC, {"hevc_nvenc"}, "hevc_amf", {"hevc_qsv"}},
};

struct HardwareDecoderKind {
  const char* suffix;
  AVHWDeviceType device;
};

constexpr HardwareDecoderKind kHardwareDecoderKinds[] = {
    {"_qsv", AV_HWDEVICE_TYPE_QSV},
    {"_cuvid", AV_HWDEVICE_TYPE_CUDA},
};

}  // namespace

std::vector<std::string> ListHardwareEncoders(int codecId) {
  std::vector<std::string> names;
  for (const auto& entry : kHardwareEncoders) {
    if (entry.codec != codecId) continue;
    for (const auto& name : entry.namesBeforeAmf) PushEncoderName(names, name);
    if (!entry.amfName.empty() && GetAmfRuntimeVersionOk()) PushEncoderName(names, entry.amfName);
    for (const auto& name : entry.namesAfterAmf) PushEncoderName(names, name);
  }
  return names;
}

// The AMD runtime is a Windows library; this system's FFmpeg has no AMF encoders at all.
bool GetAmfRuntimeVersionOk() { return false; }

std::vector<std::string> ListHardwareDecoders(int codecId) {
  std::vector<std::string> names;
  const AVCodec* decoder = avcodec_find_decoder(static_cast<AVCodecID>(codecId));
  if (!decoder) return names;
  for (const auto& kind : kHardwareDecoderKinds) {
    if (!HasHwDevice(kind.device)) continue;
    const std::string name = std::string(decoder->name) + kind.suffix;
    if (const AVCodec* hardware = avcodec_find_decoder_by_name(name.c_str())) names.push_back(hardware->name);
  }
  return names;
}

bool HasHwDevice(AVHWDeviceType type) {
  AVBufferRef* device = nullptr;
  if (av_hwdevice_ctx_create(&device, type, nullptr, nullptr, 0) < 0) return false;
  av_buffer_unref(&device);
  return true;
}

void PushEncoderName(std::vector<std::string>& names, const std::string& name) { names.push_back(name); }

void PushVp9QsvName(std::vector<std::string>& names) { PushEncoderName(names, kVp9QsvEncoder); }
