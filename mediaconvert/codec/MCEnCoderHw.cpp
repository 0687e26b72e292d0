#include "mediaconvert/codec/MCEnCoderHw.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/media/codecs/hardware_codecs.h"
#include "mediaconvert/codec/hw_encoder_options.h"

namespace {

constexpr char kBaseInitEnCoderFunction[] = "MCEnCoderBase::InitEnCoder";

}  // namespace

int MCEnCoderHw::InitEnCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen,
                             AVDictionary** options, const AVCodecContext* decoder) {
  if (!parameters || parameters->codec_type != AVMEDIA_TYPE_VIDEO) {
    return MCEnCoderBase::InitEnCoder(parameters, timeBaseNum, timeBaseDen, options, decoder);
  }
  AVDictionary* given = nullptr;
  if (options) av_dict_copy(&given, *options, 0);
  for (const std::string& name : ListHardwareEncoders(parameters->codec_id)) {
    if (TryHardware(name.c_str(), parameters, AVRational{timeBaseNum, timeBaseDen}, options, decoder) == 0) {
      av_dict_free(&given);
      return 0;
    }
    if (options) {
      av_dict_free(options);
      av_dict_copy(options, given, 0);
    }
  }
  av_dict_free(&given);
  const int result = MCEnCoderBase::InitEnCoder(parameters, timeBaseNum, timeBaseDen, options, decoder);
  // The hardware refusals were expected; an open encoder leaves no failure behind.
  if (result == 0) error = MCErrorInfo{};
  return result;
}

int MCEnCoderHw::TryHardware(const char* name, const AVCodecParameters* parameters, AVRational timeBase,
                             AVDictionary** options, const AVCodecContext* decoder) {
  const AVCodec* encoder = avcodec_find_encoder_by_name(name);
  if (!encoder) return AVERROR_ENCODER_NOT_FOUND;
  AVCodecContext* context = NewContext(encoder, parameters, timeBase, decoder);
  if (!context) return AVERROR(ENOMEM);
  if (parameters->format == AV_PIX_FMT_NONE) context->pix_fmt = AV_PIX_FMT_YUV420P;
  AVDictionary* local = nullptr;
  AVDictionary** used = options ? options : &local;
  SetupHwOptions(context, used);
  const int result = OpenKept(context, used, kBaseInitEnCoderFunction);
  av_dict_free(&local);
  return result;
}

void MCEnCoderHw::SetupHwOptions(AVCodecContext* context, AVDictionary** options) {
  SetupCodecContext(context, options);
  MapHwEncoderOptions(context, options);
  const std::string_view name = context->codec->name;
  if (name.size() >= 3 && name.substr(name.size() - 3) == "qsv") {
    context->max_b_frames = 0;
    context->has_b_frames = 0;
  }
}
