#pragma once
// Where a recording's streams end. A stop names a moment on the capture clock: video ends before
// the first frame at or past it (the recording's first frame is always taken), and sound is cut at it to the sample. A duration limit names a
// length: video ends after that many frames, sound after that many samples. Each stream is taken
// until it has passed its end on its own, since libobs hands sound over later than the frames of
// the same moment; whichever of a stop and a limit comes first ends a stream. The last frame
// runs on past the stop or the limit's last sample: sound that comes once the picture has ended
// is taken up to the picture's end, so that it covers the last frame too. (Sound that passes the
// stop before the picture has ended ends at the stop.)
//
// Threading: none of its own; the writer calls it under its lock.
#include <cstdint>

namespace encoder {

class RecordingEnd {
 public:
  // limitFrames, limitSamples: 0 for no limit. A stream that is not recorded has ended already.
  // fpsNum / fpsDen: the frame rate.
  RecordingEnd(bool video, bool audio, std::int64_t limitFrames, std::int64_t limitSamples, int sampleRate,
               int fpsNum, int fpsDen);

  void StopAt(std::uint64_t timestampNs);
  // The picture ends after `frames` frames, frames past them taken already or not, and the sound
  // with it; `samplesTaken` samples were taken so far. As a duration limit, it ends the recording
  // by itself.
  void EndAfterFrames(std::int64_t frames, std::int64_t samplesTaken);
  bool Stopping() const { return stopAt_ != 0; }
  // Whether the frame at position `index`, captured at `timestampNs`, is still taken.
  bool TakeFrame(std::int64_t index, std::uint64_t timestampNs);
  // How many of `frames` samples, the first at position `index` and captured at `timestampNs`, are
  // still taken.
  int TakeSamples(std::int64_t index, std::uint64_t timestampNs, int frames);
  bool Reached() const { return videoEnded_ && audioEnded_; }
  // One recorded stream has ended, the other not yet.
  bool PartlyEnded() const { return !Reached() && ((video_ && videoEnded_) || (audio_ && audioEnded_)); }
  // The limit, not a stop, ended the recording.
  bool ByLimit() const { return Reached() && !stopAt_; }

 private:
  std::int64_t limitFrames_;
  std::int64_t limitSamples_;
  int sampleRate_;
  int fpsNum_;
  int fpsDen_;
  std::int64_t pictureFrames_ = 0;  // the frames the picture spans: up to the last one taken
  bool video_;
  bool audio_;
  std::uint64_t stopAt_ = 0;
  bool videoEnded_;
  bool audioEnded_;
};

}  // namespace encoder
