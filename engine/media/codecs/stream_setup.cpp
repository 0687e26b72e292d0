#include "engine/media/codecs/stream_setup.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

void CopyEncoderToStream(AVStream* stream, const AVCodecContext* encoder) {
  if (!stream || !encoder) return;
  for (int i = 0; i < encoder->nb_coded_side_data; ++i) {
    const AVPacketSideData& side = encoder->coded_side_data[i];
    uint8_t* copy = av_stream_new_side_data(stream, side.type, side.size);
    if (!copy) break;
    std::memcpy(copy, side.data, side.size);
  }
  avcodec_parameters_from_context(stream->codecpar, encoder);
  stream->time_base = encoder->time_base;
  if (encoder->codec_type == AVMEDIA_TYPE_VIDEO) {
    stream->avg_frame_rate = av_inv_q(encoder->time_base);
    stream->r_frame_rate = stream->avg_frame_rate;
  }
}
