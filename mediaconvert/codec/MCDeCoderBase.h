#pragma once
// One input stream's decoder over libavcodec's send/receive interface, with this program's
// timing rules: video frames take their best-effort stamp, sound is stamped in 1 / its sample
// rate and carried on across packets without stamps, and a subtitle without an end ends where
// the next one starts. Results are FFmpeg codes; failures of opening are kept in `error`.
//
// A packet the decoder refuses because frames are still waiting (AVERROR(EAGAIN)) is kept and
// offered again before the next frame is taken out, so nothing is lost and nothing waits.
// After AVERROR_EOF the decoder flushes itself and can decode again (after a seek).
//
// Threading: the conversion thread; SetStop() and ClearStop() from any thread. While the stop
// flag is set, SendPacket() and ReceiveFrame() return AVERROR_EXIT at once.
#include <atomic>
#include <cstdint>
#include <deque>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/media/util/MCErrorInfo.h"

class MCDeCoderBase {
 public:
  MCDeCoderBase();
  MCDeCoderBase(const MCDeCoderBase&) = delete;
  MCDeCoderBase& operator=(const MCDeCoderBase&) = delete;
  virtual ~MCDeCoderBase();

  // Opens the decoder for `parameters`, whose packets are stamped in num/den. `options` may be
  // null; the decoder uses every processor ("threads" "auto") unless they name "threads".
  virtual int InitDeCoder(const AVCodecParameters* parameters, int timeBaseNum, int timeBaseDen,
                          AVDictionary** options);
  // Takes the packet's data (the caller's packet is left empty). Null or an empty packet marks
  // the end of the input. AVERROR(EAGAIN): the packet is kept until frames have been taken out.
  virtual int SendPacket(AVPacket* packet);
  // One frame (video, sound) or one subtitle. AVERROR(EAGAIN): send more; AVERROR_EOF: the
  // input is finished (for subtitles also: nothing left of the packets sent so far).
  virtual int ReceiveFrame(AVFrame* frame, AVSubtitle* subtitle);
  virtual void Flush();
  virtual void SetStop();
  virtual void ClearStop();
  // A refused packet is still waiting to be offered again.
  bool HasPendingPacket() const { return !pending_.empty(); }

  // Owned; null until opened.
  AVCodecContext* codecContext = nullptr;
  MCErrorInfo error;

 private:
  bool IsFrameDecoder() const;
  // Offers the kept packets in order; AVERROR(EAGAIN) while one is still refused.
  int OfferPending();
  int ReceiveDecodedFrame(AVFrame* frame);
  void StampVideo(AVFrame* frame) const;
  void StampAudio(AVFrame* frame);
  int ReceiveSubtitle(AVSubtitle* subtitle);
  // Decodes the oldest kept packet; 1 with a subtitle in `decoded`, 0 without, negative on failure.
  int DecodeSubtitle(AVSubtitle* decoded);
  void HandOverHeld(AVSubtitle* subtitle);
  void ClearPending();
  int Fail(int code);

  AVRational nextAudioPtsTimeBase_{0, 1};
  AVRational packetTimeBase_{0, 1};
  std::int64_t nextAudioPts_ = 0;
  // Refused packets in arrival order; an empty packet asks for draining.
  std::deque<AVPacket*> pending_;
  AVSubtitle heldSubtitle_{};
  bool holdsSubtitle_ = false;
  std::atomic<bool> stop_{false};
  bool endOfInput_ = false;
};
