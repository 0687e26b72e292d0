#pragma once
// The audio converter between a conversion's decoder and encoder. It re-times the decoded sound
// as one continuous run of samples (holes become silence), applies the job's sound effects in an
// MCAudioFilterGraph, converts to the encoder's format, rate and layout, and cuts the result into
// frames of exactly the encoder's frame size.
// Threading: one conversion thread.
#include <cstdint>
#include <memory>

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/rational.h>
#include <libavutil/samplefmt.h>
}

#include "mediaconvert/audio/IAudioFilterInit.h"
#include "mediaconvert/audio/MCAudioFilterGraph.h"
#include "mediaconvert/audio/MCIAudioConvert.h"
#include "mediaconvert/job/MCConvertParams.h"

class MCAudioConvertBase : public MCIAudioConvert, public IAudioFilterInit {
 public:
  MCAudioConvertBase();
  ~MCAudioConvertBase() override;
  MCAudioConvertBase(const MCAudioConvertBase&) = delete;
  MCAudioConvertBase& operator=(const MCAudioConvertBase&) = delete;

  int InitConvert(const AVCodecContext* decoder, const AVCodecContext* encoder, std::int64_t start) override;
  int SendFrameConvert(AVFrame* frame) override;
  int GetFrameConvert(AVFrame* frame) override;
  int InitFilterGraph(AVFilterGraph** graph, AVFilterContext** source, AVFilterContext** sink) override;
  // Builds the chain afresh from `effects`.
  int ConfigureFilter(MCConvertParams effects);

  // Appends the frame's samples to the FIFO.
  int PushFifo(const AVFrame* frame);
  // One output frame from the FIFO alone; AVERROR(EAGAIN) when it holds too little.
  int PullFifoFrame(AVFrame* frame);
  // `count` samples of silence in the input format, stamped on the running count.
  int SendSilence(std::int64_t count);
  // Writes the first sample of each of the frame's planes `repeat` times into `planes`.
  static int CopySamples(int repeat, std::uint8_t** planes, int channels, AVSampleFormat format, const AVFrame* frame);

  const MCAudioFilterGraph* FilterGraph() const { return filterGraph_.get(); }
  std::int64_t NextInputTimestamp() const { return nextInputPts_; }
  int InputSampleRate() const { return inputSampleRate_; }

  MCConvertParams params;

 private:
  int Fail(int code, const char* function);
  // Ends the chain's input and moves what it still holds into the FIFO, so a rebuild loses nothing.
  int DrainFilterGraph();
  // Drains the chain, then takes the new input description; `start` (input samples) replaces the
  // running count unless it is -1, which rescales the count to the new rate.
  int SetInput(const AVChannelLayout& layout, AVSampleFormat format, int sampleRate, std::int64_t start);
  int BuildFilterGraph(const MCConvertParams& effects);

  AVRational inputTimeBase_{0, 1};
  AVChannelLayout inputLayout_{};
  AVSampleFormat inputFormat_ = AV_SAMPLE_FMT_NONE;
  int inputChannels_ = 0;
  int inputSampleRate_ = 0;
  AVChannelLayout outputLayout_{};
  AVSampleFormat outputFormat_ = AV_SAMPLE_FMT_NONE;
  int outputChannels_ = 0;
  int outputSampleRate_ = 0;
  int outputFrameSize_ = 0;
  std::int64_t nextOutputPts_ = 0;  // output samples, never reset
  std::int64_t nextInputPts_ = 0;  // input samples
  // A start was given: the gap before the next frame is an opening (a title, the pause between
  // merged inputs), filled with silence however long it is.
  bool openingGap_ = false;
  std::unique_ptr<MCAudioFilterGraph> filterGraph_;
  bool inRange_ = true;
  std::int64_t backgroundRangeStart_ = 0;  // input time base
  std::int64_t backgroundRangeEnd_ = 0;
  AVAudioFifo* fifo_ = nullptr;
};
