#pragma once
// The libavfilter chain of an audio conversion: volume, a background sound file mixed in, speed,
// and the conversion to the encoder's format that the sink asks for. It owns the background
// input, which it loops endlessly and keeps just ahead of the main sound.
// Threading: one conversion thread.
#include <cstdint>
#include <string>

extern "C" {
#include <libavutil/rational.h>
}

#include "mediaconvert/audio/IAudioFilterInit.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

class MCAudioFilterGraph {
 public:
  explicit MCAudioFilterGraph(IAudioFilterInit* initialiser);
  ~MCAudioFilterGraph();
  MCAudioFilterGraph(const MCAudioFilterGraph&) = delete;
  MCAudioFilterGraph& operator=(const MCAudioFilterGraph&) = delete;

  // Graph, source and sink from the initialiser; the chain then ends at the source.
  int InitFromInterface();
  int AddVolume(double factor);
  int AddTempo(double factor);
  // Mixes `file` in at `volume`, positioned as if it had started at `start` (µs) and looped.
  int AddBackgroundAudio(double volume, std::int64_t start, const std::string& file, int mainSampleRate);
  int OpenBackgroundAudio(const std::string& file);
  // 1 with the next background frame (stamped in 1 / its sample rate), 0 when none can be had.
  int ReadBackgroundFrame(AVFrame* frame);
  // Feeds the background up to the main sound, then the main frame; the frame stays the caller's.
  int SendFrame(AVFrame* frame);
  // Links the chain to the sink and configures the graph; null on failure.
  AVFilterGraph* Finish();

  AVFilterGraph* Graph() const { return graph_; }
  AVFilterContext* Source() const { return source_; }
  AVFilterContext* Sink() const { return sink_; }

 private:
  // Creates `filter` named `name` and links the chain end into `input` of it; it becomes the end.
  int AddStage(const char* filter, const char* name, const std::string& options, unsigned input = 0);
  int CreateFilter(AVFilterContext** context, const char* filter, const char* name, const std::string& options);
  int ReadBackgroundPacket();
  int RewindBackground();
  void SeekBackgroundOnce(std::int64_t mainPts);
  int FeedBackground(int mainSampleRate);
  std::int64_t BackgroundSamplesAt(int sampleRate) const;
  void CloseBackground();

  AVFilterContext* source_ = nullptr;
  AVFilterContext* sink_ = nullptr;
  AVFilterGraph* graph_ = nullptr;
  IAudioFilterInit* initialiser_ = nullptr;
  AVFilterContext* chainEnd_ = nullptr;
  AVFilterContext* backgroundSource_ = nullptr;
  AVRational mainTimeBase_{0, 1};
  AVRational backgroundStampTimeBase_{0, 1};
  std::int64_t predictedBackgroundStamp_;
  AVFormatContext* backgroundFormat_ = nullptr;
  AVStream* backgroundStream_ = nullptr;
  AVCodecContext* backgroundDecoder_ = nullptr;
  double backgroundVolume_ = 1.0;
  bool seeked_ = false;
  std::int64_t backgroundStart_ = 0;  // µs
  std::int64_t backgroundSamplesRead_ = 0;
  std::int64_t mainSamplesPushed_ = 0;
  // A packet the background decoder refused while it was full, offered again first.
  AVPacket* pendingPacket_ = nullptr;
  AVFrame* backgroundFrame_ = nullptr;
};
