#pragma once
// What a conversion asks of its image converter: turn decoded pictures into pictures the encoder
// takes, at the encoder's constant frame rate. Results are FFmpeg codes.
// Threading: one conversion thread.
#include <cstdint>

#include "engine/media/util/MCErrorInfo.h"

struct AVCodecContext;
struct AVFrame;

class MCIImageConvert {
 public:
  virtual ~MCIImageConvert() = default;

  // `start` (encoder time base) is where the output goes on, or -1 for none.
  virtual int InitConvert(const AVCodecContext* decoder, const AVCodecContext* encoder, std::int64_t start) = 0;
  virtual int SendFrameConvert(AVFrame* frame) = 0;
  // AVERROR(EAGAIN) until the next picture for the encoder is ready.
  virtual int GetFrameConvert(AVFrame* frame) = 0;

  MCErrorInfo error;
};
