#pragma once
// What a conversion asks of its audio converter: re-time decoded sound and hand it back in
// frames the encoder takes. Results are FFmpeg codes.
// Threading: one conversion thread.
#include <cstdint>

#include "engine/media/util/MCErrorInfo.h"

struct AVCodecContext;
struct AVFrame;

class MCIAudioConvert {
 public:
  virtual ~MCIAudioConvert() = default;

  // `start` is the next input time stamp in input samples, or -1 to keep the running count.
  virtual int InitConvert(const AVCodecContext* decoder, const AVCodecContext* encoder, std::int64_t start) = 0;
  virtual int SendFrameConvert(AVFrame* frame) = 0;
  // AVERROR(EAGAIN) until a whole encoder frame is ready. A code of AVERROR_EOF in `error`
  // marks the end of the input: the remainder then comes out as one shorter frame.
  virtual int GetFrameConvert(AVFrame* frame) = 0;

  MCErrorInfo error;
};
