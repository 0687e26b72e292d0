#pragma once
// One output stream's encoder over libavcodec's send/receive interface, with this program's
// rules: per-codec settings (GOP, quality from "crf", frame rates, palettes, rates and layouts
// the encoder lists, bit rates no higher than the uncompressed rate), frames that would go back
// in time refused, NaN and infinite float samples silenced, and subtitles encoded one packet at
// a time (DVB subtitles as a showing and a clearing packet). Results are FFmpeg codes; failures
// are kept in `error` with the operation's name.
// Threading: the conversion thread.
#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/media/util/MCErrorInfo.h"

class MCEnCoderBase {
 public:
  MCEnCoderBase();
  MCEnCoderBase(const MCEnCoderBase&) = delete;
  MCEnCoderBase& operator=(const MCEnCoderBase&) = delete;
  virtual ~MCEnCoderBase();

  // Opens the encoder for `parameters` at time base num/den. `options` go in, and what the
  // encoder did not take comes back; `decoder` (may be null) lends its chroma location and its
  // subtitle header. The encoder uses every processor unless the options name "threads".
  virtual int InitEnCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen,
                          AVDictionary** options, const AVCodecContext* decoder);
  // Takes `frame`'s data (it is left empty) or takes `subtitle` over (it is left empty). Neither:
  // the encoder starts draining. AVERROR(EAGAIN): refused, stamped no later than the last one.
  virtual int SendFrame(AVFrame* frame, AVSubtitle* subtitle);
  // The next packet, stamped in the context's time base; AVERROR(EAGAIN) when none is ready.
  virtual int EnCodeFrame(AVPacket* packet);
  // Replaces the context with a fresh one of the same settings, opened with the same options.
  virtual int ReopenEnCoder();

  // The codec rules above, applied to a context that is not yet open.
  void SetupCodecContext(AVCodecContext* context, AVDictionary** options);

  // Owned; null until opened.
  AVCodecContext* codecContext = nullptr;
  MCErrorInfo error;

 protected:
  // Allocates a context for `encoder` filled from `parameters`, with time base, frame rate and
  // chroma location set; null when it cannot be had.
  static AVCodecContext* NewContext(const AVCodec* encoder, const AVCodecParameters* parameters,
                                    AVRational timeBase, const AVCodecContext* decoder);
  // Opens `context` (becoming codecContext) with a kept copy of `options`; on failure it is freed.
  int OpenKept(AVCodecContext* context, AVDictionary** options, const char* function);
  int Fail(int code, const char* function);
  void KeepOptions(const AVDictionary* options);

  AVDictionary* keptOptions_ = nullptr;

 private:
  void SetupSubtitleContext(const AVCodecContext* context);
  int SendSubtitle(AVSubtitle* subtitle);
  int EncodeSubtitle(AVPacket* packet);
  void ReleaseHeldSubtitle();

  std::int64_t lastPts_ = AV_NOPTS_VALUE;
  int packetsMade_ = 0;
  int packetsPerSubtitle_ = 1;
  AVSubtitle heldSubtitle_{};
  std::vector<std::uint8_t> subtitleBuffer_;
};
