#include "engine/media/formats/codec_names.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

int GetEncoderIdByName(const char* name) {
  const AVCodec* codec = name ? avcodec_find_encoder_by_name(name) : nullptr;
  return codec ? codec->id : 0;
}

int GetDecoderIdByName(const char* name) {
  const AVCodec* codec = name ? avcodec_find_decoder_by_name(name) : nullptr;
  return codec ? codec->id : 0;
}
