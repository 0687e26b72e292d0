#pragma once
// The codec context of a stream whose packets are copied: it only gives the output stream its
// parameters and time base; no packet passes through it.
// Threading: the conversion thread.
#include "mediaconvert/codec/MCEnCoderBase.h"

class MCEnCoderStreamCopy : public MCEnCoderBase {
 public:
  // Opens the context when FFmpeg has an encoder for the codec; without one it stays unopened.
  int InitEnCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen, AVDictionary** options,
                  const AVCodecContext* decoder) override;
};
