#pragma once
// Writes a recording: frames and sound are handed in by the capture threads, encoded and muxed on
// the writer's own worker behind a bounded queue, so capture never waits for the encoder. The
// recording ends on Stop, or by itself at a limit, a full disk or an error. A stop at a moment and
// the duration limit keep taking frames and sound until each has passed its end (RecordingEnd),
// so the sound still on its way when the recording ends is not lost.
//
// Threading: Start, Stop and the destructor on one controlling thread; PushVideo and PushAudio
// on the capture threads (one each); TotalBytes and SkippedFrames anywhere. The events are
// called on the worker thread.
#include <atomic>
#include <chrono>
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
#include "platform/encoder/FramePlacer.h"
#include "platform/encoder/RecordingEnd.h"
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
  // Fills `planes` and `linesizes` with a frame's picture, valid until the call that asked for it
  // returns; false when no picture could be made.
  using Picture = std::function<bool(const std::uint8_t* planes[3], int linesizes[3])>;
  // One frame captured at `timestampNs` (the capture clock): its time in the file follows from its
  // capture time less the pauses before it (see FramePlacer), and it is placed against a stop.
  void PushVideo(const std::uint8_t* const planes[3], const int linesizes[3], std::uint64_t timestampNs);
  // The same, with the picture made only for a frame that is queued: a frame skipped (the encoder a
  // full queue behind) or past the end costs nothing more than its place. A capture that falls
  // behind the encoder then catches up instead of making every skipped picture in full: on a busy
  // machine libobs handed frames over seconds after their time, and a stop waited that long for
  // the frame of its moment.
  void PushVideo(std::uint64_t timestampNs, const Picture& picture);
  // A pause of the recording from `startNs` until `endNs` on the capture clock: that stretch is
  // taken out of the sound and the picture (see FramePlacer). Named before any of its sound comes.
  void NotePause(std::uint64_t startNs);
  void NoteResume(std::uint64_t endNs);
  // Sound of `frames` samples whose first was captured at `timestampNs` (the capture clock, pauses
  // included as for frames): what lies outside the pauses is placed by that time, against the
  // first frame. Sound that parts
  // from the end of the sound before by more than kSoundSlackMs is re-aligned: silence fills a
  // gap, and sound over what was placed already is dropped.
  void PushAudio(const float* const* planes, int frames, std::uint64_t timestampNs);
  // Ends the recording at `atNs` on the capture clock: what was captured before that moment is still
  // taken as it arrives, then the worker finishes. 0: at once, with what is queued. Returns at once.
  void Stop(std::uint64_t atNs = 0);
  // Waits until the worker has finished.
  void Join();
  // A start refused after Start succeeded (its sound could not be joined): ends at once, announces
  // no end, and removes the file begun, which holds nothing anybody asked for. Returns once done.
  void Discard();

  std::int64_t TotalBytes() const { return totalBytes_.load(); }
  int SkippedFrames() const { return skippedFrames_.load(); }
  // After a successful Start: whether the file holds a picture (its sound then starts with the
  // first frame).
  bool RecordsVideo() const { return video_.Context() != nullptr; }
  size_t QueuedFrames() const;
  // Frames at most waiting for the encoder before new ones are skipped.
  static constexpr size_t kMaxQueuedFrames = 30;
  // How long a stream that has ended is waited for by the other: longer than libobs ever holds
  // sound back, short enough that a stream that stopped coming does not keep the file open.
  static constexpr int kEndWaitMs = 5000;
  // The most silence put before sound that starts after the first frame, and the most sound held
  // for a first frame still to come.
  static constexpr int kMaxLeadSeconds = 10;
  // How far sound may part from its time before it is re-aligned: more than rounding, well under a frame.
  static constexpr int kSoundSlackMs = 5;

 private:
  struct Item {
    FramePtr video;
    std::vector<std::vector<float>> audio;
    bool stop = false;
    bool byItself = false;
  };

  // Sound handed in before the first frame (libobs hands it over while that frame is still on its
  // way) is held until the frame places it.
  struct HeldSound {
    std::uint64_t timestampNs;
    std::vector<std::vector<float>> planes;
  };

  void HoldSoundLocked(const float* const* planes, int frames, std::uint64_t timestampNs);
  void PlaceHeldSoundLocked();
  void PlaceSoundLocked(const float* const* planes, int frames, std::uint64_t timestampNs);
  void QueueSoundLocked(const float* const* planes, int frames, std::uint64_t timestampNs);
  void QueueStopLocked(bool byItself);
  void EndIfReachedLocked();
  void Run();
  bool HandleVideo(AVFrame* frame, std::string* error);
  bool EncodeVideo(AVFrame* frame, bool forceKey, std::string* error);
  // Frames skipped at the end of a file leave no packet behind them, and its picture would end
  // before its sound, which runs on to the end of the recording or to the next file's first
  // frame: the frame encoded last is encoded once more at `lastPlace`, the place of the last
  // frame the file holds, so that it stays on until then, as it does over frames skipped further in.
  bool CoverSkippedFrames(std::int64_t lastPlace, std::string* error);
  // The same at the end of the recording, up to the last frame taken.
  bool CoverSkippedEnd(std::string* error);
  bool HandleAudio(const std::vector<std::vector<float>>& audio, std::string* error);
  bool WritePackets(std::vector<PacketPtr>& packets, bool isVideo, std::string* error);
  void Finish(int code, const std::string& error, bool byItself);

  EncoderConfig config_;
  Events events_;
  VideoEncoder video_;
  AudioEncoder audio_;
  SegmentedMuxer muxer_;
  std::thread worker_;

  mutable std::mutex mutex_;  // guards the members up to the next blank line
  std::condition_variable wake_;
  std::deque<Item> queue_;
  size_t queuedFrames_ = 0;
  bool accepting_ = false;
  RecordingEnd end_{false, false, 0, 0, 1, 1, 1};
  FramePlacer placer_{1};
  std::int64_t audioSamplesIn_ = 0;
  std::uint64_t firstFrameNs_ = 0;  // capture time of the first frame taken
  std::int64_t lastTakenPts_ = 0;   // the place of the last frame taken, skipped or not
  bool soundPlaced_ = false;
  std::uint64_t soundOriginNs_ = 0;  // the recorded time of the file's first sample
  std::deque<HeldSound> heldSound_;
  std::int64_t heldSamples_ = 0;
  // Set once one stream has ended and the other is waited for.
  std::chrono::steady_clock::time_point endDeadline_{};

  std::int64_t segmentStartPts_ = 0;  // worker only
  std::int64_t framesToEncoder_ = 0;  // worker only
  FramePtr lastFrame_;                // worker only: the frame encoded last
  std::atomic<std::int64_t> totalBytes_{0};
  std::atomic<int> skippedFrames_{0};
  std::atomic<bool> discarded_{false};  // set before the worker is told to end
};

}  // namespace encoder
