#include "mediaconvert/codec/software_encoders.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

constexpr char kXvidEncoder[] = "libxvid";

}  // namespace

const AVCodec* FindSoftwareEncoder(int codecId) {
  const auto id = static_cast<AVCodecID>(codecId);
  if (id == AV_CODEC_ID_MPEG4) {
    if (const AVCodec* xvid = avcodec_find_encoder_by_name(kXvidEncoder)) return xvid;
  }
  return avcodec_find_encoder(id);
}
