#pragma once
// The audio half of the older conversion: decoded sound is resampled to the output encoder's
// rate, format and channels into a sample FIFO and encoded in frames of the encoder's size, each
// packet written to the output. The FIFO and the encoder's running sample position outlive one
// input, so inputs appended to one output continue its sound without a seam; the encoder is
// drained once, after the last input (FlushEncoder), never flushed in between: once drained it
// takes no more sound.
//
// Results are 0 or FFmpeg codes; AVERROR_EXIT marks a FIFO that cannot be read or written.
// Threading: the conversion thread.
#include <cstdint>

struct AVAudioFifo;
struct AVFrame;
struct AVPacket;
struct SwrContext;
class MCFFMpegFile;
struct MCTranscodeBuffers;

// An encoder that reports no frame size (PCM) is fed frames of this many samples.
inline constexpr int kDefaultAudioFrameSize = 1024;

class MCAudioTranscoder {
 public:
  explicit MCAudioTranscoder(MCTranscodeBuffers& buffers) : buffers_(buffers) {}
  ~MCAudioTranscoder();
  MCAudioTranscoder(const MCAudioTranscoder&) = delete;
  MCAudioTranscoder& operator=(const MCAudioTranscoder&) = delete;

  // `input` holds the decoder, `output` the encoder. A new input starts its own sample count.
  void SetFiles(MCFFMpegFile* input, MCFFMpegFile* output);

  // From the decoder's rate, format and default layout to the encoder's.
  int InitResampler();
  // Once per output: later inputs keep what the FIFO holds.
  int InitFifo();
  int InitConvertedSamples();
  int InitInputFrame();

  // Sends the packet (when it has data or `send` is set) and receives one frame into the
  // buffers' decoded frame; `gotFrame` tells whether one came.
  int DecodePacket(AVPacket* packet, bool send, bool* gotFrame);
  // Resamples into the converted-sample planes; the converted count, or -2 when `outputCount`
  // exceeds the planes.
  int ConvertSamples(const std::uint8_t** input, int inputCount, int outputCount);
  int AddToFifo(std::uint8_t** planes, int count);
  // Encodes min(frame size, FIFO size) samples stamped `nextPts` (advanced) and writes what the
  // encoder gives back; `dataPresent` tells whether it gave a packet.
  int EncodeFromFifo(AVPacket* packet, std::int64_t* nextPts, bool* dataPresent);
  // Silence from where the sound reaches (`position` plus what the FIFO holds) up to `end`
  // samples, encoded in whole frames.
  int WriteSilence(std::int64_t* position, std::int64_t end);
  // Drains the encoder at the end of the output.
  int FlushEncoder();

  // The conversion step: the frame's samples go on the input's continuous sample count,
  // resampled into the FIFO, and whole encoder frames are written.
  int ConvertFrame(const AVFrame* frame, std::int64_t* nextPts);
  // What the resampler still holds, at the end of an input.
  int DrainResampler(std::int64_t* nextPts);
  // The FIFO's last samples, at the end of the output.
  int FinishFifo(std::int64_t* nextPts);
  // Samples waiting in the FIFO.
  std::int64_t Buffered() const;
  int FrameSize() const;
  int SampleRate() const;

 private:
  int WriteWholeFrames(std::int64_t* nextPts);
  int WriteEncoded(AVPacket* packet, bool* dataPresent);
  int AddSilence(std::int64_t count);

  MCTranscodeBuffers& buffers_;
  MCFFMpegFile* input_ = nullptr;
  MCFFMpegFile* output_ = nullptr;
  SwrContext* resampler_ = nullptr;
  AVAudioFifo* fifo_ = nullptr;
  // Samples of the current input decoded so far.
  std::int64_t inputSamples_ = 0;
};
