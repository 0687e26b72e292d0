#pragma once
// Turns the recording's sound (planar float at the input rate) into compressed packets:
// resampling to the encoder's format, framing to its frame size, the sound watermark.
//
// Threading: used by one thread at a time (the writer's worker after Open).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/encoder/AudioWatermark.h"
#include "platform/encoder/EncoderConfig.h"
#include "platform/encoder/ffmpeg_ptr.h"

extern "C" {
#include <libavutil/audio_fifo.h>
}

struct AVOutputFormat;

namespace encoder {

class AudioEncoder {
 public:
  ~AudioEncoder();
  bool Open(const EncoderConfig& config, const AVOutputFormat* muxer, std::string* error);
  // `planes` hold config.inputChannels channels of `frames` samples each.
  bool Encode(const float* const* planes, int frames, std::vector<PacketPtr>& out, std::string* error);
  bool Flush(std::vector<PacketPtr>& out, std::string* error);
  const AVCodecContext* Context() const { return ctx_.get(); }
  // Samples handed in so far, at the input rate.
  std::int64_t InputSamples() const { return inputSamples_; }

 private:
  bool EncodeFifo(bool drainAll, std::vector<PacketPtr>& out, std::string* error);

  CodecContextPtr ctx_;
  SwrPtr swr_;
  AVAudioFifo* fifo_ = nullptr;
  AudioWatermark watermark_;
  int inputChannels_ = 0;
  int frameSize_ = 0;
  std::int64_t nextPts_ = 0;
  std::int64_t inputSamples_ = 0;
  std::vector<std::vector<float>> mixBuffer_;
};

}  // namespace encoder
