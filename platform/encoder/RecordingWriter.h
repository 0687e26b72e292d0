#pragma once
// Writes a recording: frames and sound are handed in by the capture threads, encoded and muxed on
// the writer's own worker behind a bounded queue, so capture never waits for the encoder. The
// recording ends on Stop, or by itself at a limit, a full disk or an error.
//
// Threading: Start, Stop and the destructor on one controlling thread; PushVideo and PushAudio
// on the capture threads (one each); TotalBytes and SkippedFrames anywhere. The events are
// called on the worker thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/encoder/AudioEncoder.h"
#include "platform/encoder/EncoderConfig.h"
#include "platform/encoder/SegmentedMuxer.h"
#include "platform/encoder/VideoEncoder.h"

namespace encoder {

// How a recording ended; the values of the host's output stop codes.
enum StopCode : int {
  kStopSuccess = 0,
  kStopBadPath = -1,
  kStopError = -4,
  kStopNoSpace = -7,
  kStopEncodeError = -8,
};

class RecordingWriter {
 public:
  struct Events {
    std::function<void(const std::string& path)> segmentFinished;
    // The last file is complete. byItself: a limit, a full disk or an error ended it, not Stop.
    std::function<void(const std::string& path, int code, const std::string& error, bool byItself)> finished;
  };

  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // Opens the encoders and the first file, then starts the worker. Frames are planar YUV 4:2:0
  // of config.width x config.height; sound is planar float.
  bool Start(const EncoderConfig& config, Events events, std::string* error);
  // One frame; its time is its position in the sequence of frames handed in.
  void PushVideo(const std::uint8_t* const planes[3], const int linesizes[3]);
  void PushAudio(const float* const* planes, int frames);
  // Asks the worker to write what is queued and finish; returns at once.
  void Stop();
  // Waits until the worker has finished.
  void Join();

  std::int64_t TotalBytes() const { return totalBytes_.load(); }
  int SkippedFrames() const { return skippedFrames_.load(); }
  size_t QueuedFrames() const;
  // Frames at most waiting for the encoder before new ones are skipped.
  static constexpr size_t kMaxQueuedFrames = 30;

 private:
  struct Item {
    FramePtr video;
    std::vector<std::vector<float>> audio;
    bool stop = false;
  };

  void Run();
  bool HandleVideo(AVFrame* frame, std::string* error);
  bool HandleAudio(const std::vector<std::vector<float>>& audio, std::string* error);
  bool WritePackets(std::vector<PacketPtr>& packets, bool isVideo, std::string* error);
  bool LimitReached() const;
  void Finish(int code, const std::string& error, bool byItself);

  EncoderConfig config_;
  Events events_;
  VideoEncoder video_;
  AudioEncoder audio_;
  SegmentedMuxer muxer_;
  std::thread worker_;

  mutable std::mutex mutex_;  // guards queue_, queuedFrames_, accepting_
  std::condition_variable wake_;
  std::deque<Item> queue_;
  size_t queuedFrames_ = 0;
  bool accepting_ = false;

  std::int64_t nextVideoPts_ = 0;  // capture thread only
  std::int64_t segmentStartPts_ = 0;  // worker only
  std::int64_t encodedFrames_ = 0;  // worker only
  std::atomic<std::int64_t> totalBytes_{0};
  std::atomic<int> skippedFrames_{0};
};

}  // namespace encoder
