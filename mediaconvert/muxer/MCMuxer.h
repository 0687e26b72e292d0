#pragma once
// The output side of a conversion: the engine's muxer (output format, default codecs, error
// record) with the writing added: streams adjusted to their container, then header, packets and
// trailer into the output file, which the muxer closes when it goes.
// Threading: one thread at a time.
#include "engine/media/muxer/MCMuxerBase.h"

extern "C" {
#include <libavutil/rational.h>
}

struct AVCodecParameters;
struct AVPacket;

class MCMuxer : public MCMuxerBase {
 public:
  // As the engine's; a new output starts again before its header.
  int InitOutputFmt(const char* fileName, const char* formatName) override;

  // Adds an output stream for `parameters` in `timeBase`; both come back as the container was
  // given them (rates, channels, time base), with the codec tag left to the container.
  // The new stream's index, or a negative FFmpeg code.
  virtual int AddStream(AVCodecParameters* parameters, AVRational& timeBase);
  // Interleaves `packet` into the file (null: flushes what is queued) and takes its data.
  // Only between header and trailer; a packet of 1 GiB + 1 byte or more is refused, untouched,
  // with AVERROR(ENOSPC).
  virtual int WritePacket(AVPacket* packet);
  // Opens the output file unless the format needs none, then writes the header (MP3 with
  // ID3v2.3 tags). Once per output; after a refused header only InitOutputFmt starts again.
  virtual int WriteHead();
  // Finishes the file; only after the header, once.
  virtual int WriteTrailer();

 private:
  // FFmpeg crashes on packets or a trailer without a header, and on a trailer written twice.
  enum class Phase { kBeforeHead, kWriting, kFinished };

  int Fail(int code, const char* function);

  Phase phase_ = Phase::kBeforeHead;
};
