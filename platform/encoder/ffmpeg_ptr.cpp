#include "platform/encoder/ffmpeg_ptr.h"

#include <string>

namespace encoder {

std::string AvErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace encoder

namespace encoder {

bool ReceivePackets(AVCodecContext* ctx, std::vector<PacketPtr>& out, std::string* error) {
  for (;;) {
    PacketPtr pkt(av_packet_alloc());
    const int rc = avcodec_receive_packet(ctx, pkt.get());
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
      *error = std::string(ctx->codec->name) + " encoding failed: " + AvErrorText(rc);
      return false;
    }
    out.push_back(std::move(pkt));
  }
}

bool DrainEncoder(AVCodecContext* ctx, std::vector<PacketPtr>& out, std::string* error) {
  if (const int rc = avcodec_send_frame(ctx, nullptr); rc < 0 && rc != AVERROR_EOF) {
    *error = std::string(ctx->codec->name) + " flush failed: " + AvErrorText(rc);
    return false;
  }
  return ReceivePackets(ctx, out, error);
}

}  // namespace encoder
