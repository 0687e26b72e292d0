#pragma once
// Turns the recording's raw frames into compressed packets: scaling and pixel-format conversion
// to what the encoder takes, the picture watermark, rate control and forced key frames.
//
// Threading: used by one thread at a time (the writer's worker after Open).
#include <string>
#include <vector>

#include "platform/encoder/EncoderConfig.h"
#include "platform/encoder/VideoWatermark.h"
#include "platform/encoder/ffmpeg_ptr.h"

struct AVOutputFormat;

namespace encoder {

class VideoEncoder {
 public:
  // Opens the encoder for frames of config.width x config.height in `inputFormat`.
  bool Open(const EncoderConfig& config, AVPixelFormat inputFormat, const AVOutputFormat* muxer, std::string* error);
  // `frame` carries pts = its frame index; a forced key frame starts a new group of pictures.
  bool Encode(AVFrame* frame, bool forceKeyFrame, std::vector<PacketPtr>& out, std::string* error);
  bool Flush(std::vector<PacketPtr>& out, std::string* error);
  const AVCodecContext* Context() const { return ctx_.get(); }

 private:
  AVFrame* Convert(AVFrame* frame);

  CodecContextPtr ctx_;
  SwsPtr toEncoder_;
  SwsPtr toRgba_;
  SwsPtr fromRgba_;
  FramePtr converted_;
  FramePtr rgba_;
  VideoWatermark watermark_;
  AVPixelFormat inputFormat_ = AV_PIX_FMT_NONE;
};

}  // namespace encoder
