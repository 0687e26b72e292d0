#pragma once
// The packet loop of the older conversion: one run reads the context's input from end to end
// (or range by range), decodes, converts and encodes each packet into the context's output, and
// leaves the output's positions where a further input continues. Pictures keep a constant frame
// rate: a hole in the stamps is filled with the picture after it, but a jump of more than 10 s
// is a broken stamp and the pictures simply go on. Output audio stays on one continuous sample
// count; an input without sound gets silence, replacement audio repeats under the video, and
// replacement audio that gives no sound in a whole pass is replaced by silence.
//
// Only the decoders are drained at the end of a run; the FIFO's remainder and the encoders are
// drained once, by FinishTranscode, after the last input.
// Threading: the conversion thread; the context's running flag may be cleared from any thread.
#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/rational.h>
}

#include "mediaconvert/job/MCConvertJob.h"

struct AVFrame;
struct AVPacket;
struct AVStream;
struct MCLegacyContext;

class MCTranscodeLoop {
 public:
  explicit MCTranscodeLoop(MCLegacyContext& context) : c_(context) {}

  // Converts the context's input into its output: 0, or the first step's FFmpeg code.
  int Run();

 private:
  // µs from the start of the stream; start 0 and an open end take everything.
  struct Pass {
    MCTimeRange video;
    MCTimeRange audio;
    bool videoDone = false;
    bool audioDone = false;
    bool subtitleDone = false;
    // Where this pass's first picture goes, in the encoder's time base; moved back over broken jumps.
    std::int64_t videoBase = 0;
    // µs of the output where this pass begins.
    std::int64_t outputStart = 0;

    bool Done() const { return videoDone && audioDone && subtitleDone; }
  };

  int Prepare();
  int PrepareAudio();
  int PrepareVideo();
  std::vector<Pass> Passes() const;
  int RunPass(Pass& pass, bool seek);
  int HandlePacket(AVPacket* packet, Pass& pass);
  // Every picture the decoder gives for the packet (null: drains it) goes to the picture step.
  int VideoPacket(AVPacket* packet, Pass& pass);
  int PictureStep(AVFrame* picture, Pass& pass);
  int EmitPicture(AVFrame* picture);
  int AudioPacket(AVPacket* packet, Pass& pass);
  // Every frame the audio decoder gives for the packet (null: drains it) goes to the conversion step.
  int DecodeAudio(AVPacket* packet, bool drain, bool* gotSound);
  int SubtitlePacket(AVPacket* packet, Pass& pass);
  // Sound under the pictures written so far: replacement audio or silence.
  int FillAudio();
  int ReplacementStep(std::int64_t target);
  int DrainDecoders(Pass& pass);
  void SetTotals();
  void Report(std::int64_t done, std::int64_t total);
  void ReportEvery();
  std::int64_t VideoPositionInSamples() const;
  std::int64_t OutputMicroseconds() const;

  MCLegacyContext& c_;
  bool video_ = false;
  bool audio_ = false;
  bool silence_ = false;
  bool replacement_ = false;
  bool subtitles_ = false;
  AVRational encoderTimeBase_{1, 1};
  std::int64_t lastVideoPts_ = -1;
  std::int64_t maxFill_ = 0;
  std::int64_t runVideoStart_ = 0;
  std::int64_t runAudioStart_ = 0;
  std::int64_t videoTotal_ = 0;
  std::int64_t audioTotal_ = 0;
  std::int64_t packets_ = 0;
  bool replacementGaveSound_ = false;
};

// After the last input: the FIFO's last samples, then each encoder drained once. 0 or a code.
int FinishTranscode(MCLegacyContext& context);
