#include "mediaconvert/codec/MCEnCoderStreamCopy.h"

namespace {

constexpr char kInitStreamCopyFunction[] = "MCEnCoderStreamCopy::InitEnCoder";

}  // namespace

int MCEnCoderStreamCopy::InitEnCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen,
                                     AVDictionary** options, const AVCodecContext* decoder) {
  if (!parameters) return Fail(AVERROR(EINVAL), kInitStreamCopyFunction);
  const AVCodec* encoder = avcodec_find_encoder(parameters->codec_id);
  AVCodecContext* context = NewContext(encoder, parameters, AVRational{timeBaseNum, timeBaseDen}, decoder);
  if (!context) return Fail(AVERROR(ENOMEM), kInitStreamCopyFunction);
  if (!encoder) {
    avcodec_free_context(&codecContext);
    codecContext = context;
    return 0;
  }
  return OpenKept(context, options, kInitStreamCopyFunction);
}
