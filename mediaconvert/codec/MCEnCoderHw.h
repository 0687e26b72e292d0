#pragma once
// An encoder that tries the machine's hardware encoders for the codec first, in the engine's
// order, and falls back to the software encoder with the caller's options as they were given.
// Threading: the conversion thread.
#include "mediaconvert/codec/MCEnCoderBase.h"

class MCEnCoderHw : public MCEnCoderBase {
 public:
  int InitEnCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen, AVDictionary** options,
                  const AVCodecContext* decoder) override;

  // The software rules, then the hardware encoder's names for preset and quality; Intel's
  // encoders take no B-frames.
  void SetupHwOptions(AVCodecContext* context, AVDictionary** options);

 private:
  // Opens the hardware encoder `name`; on failure `options` are as they were before.
  int TryHardware(const char* name, const AVCodecParameters* parameters, AVRational timeBase, AVDictionary** options,
                  const AVCodecContext* decoder);
};
