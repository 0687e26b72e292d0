#pragma once
// Owning holders for FFmpeg objects, so that every allocation is paired with its release.
#include <memory>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace encoder {

struct CodecContextFree {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwsFree {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct SwrFree {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFree>;
using FramePtr = std::unique_ptr<AVFrame, FrameFree>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFree>;
using SwsPtr = std::unique_ptr<SwsContext, SwsFree>;
using SwrPtr = std::unique_ptr<SwrContext, SwrFree>;

std::string AvErrorText(int code);

}  // namespace encoder

namespace encoder {

// Takes every packet the encoder has ready.
bool ReceivePackets(AVCodecContext* ctx, std::vector<PacketPtr>& out, std::string* error);
// Tells the encoder the input has ended and takes what it still held.
bool DrainEncoder(AVCodecContext* ctx, std::vector<PacketPtr>& out, std::string* error);

}  // namespace encoder
