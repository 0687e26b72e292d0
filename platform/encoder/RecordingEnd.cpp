#include "platform/encoder/RecordingEnd.h"

#include <algorithm>

namespace encoder {
namespace {

constexpr std::uint64_t kNsPerSecond = 1000000000;

}  // namespace

RecordingEnd::RecordingEnd(bool video, bool audio, std::int64_t limitFrames, std::int64_t limitSamples,
                           int sampleRate, int fpsNum, int fpsDen)
    : limitFrames_(limitFrames),
      limitSamples_(limitSamples),
      sampleRate_(sampleRate),
      fpsNum_(std::max(fpsNum, 1)),
      fpsDen_(std::max(fpsDen, 1)),
      video_(video),
      audio_(audio),
      videoEnded_(!video),
      audioEnded_(!audio) {}

void RecordingEnd::StopAt(std::uint64_t timestampNs) {
  if (!stopAt_ || timestampNs < stopAt_) stopAt_ = std::max<std::uint64_t>(timestampNs, 1);
}

void RecordingEnd::EndAfterFrames(std::int64_t frames, std::int64_t samplesTaken) {
  if (limitFrames_ == 0 || frames < limitFrames_) limitFrames_ = frames;
  pictureFrames_ = std::min(pictureFrames_, limitFrames_);
  const std::int64_t samples = pictureFrames_ * sampleRate_ * fpsDen_ / fpsNum_;
  if (limitSamples_ == 0 || samples < limitSamples_) limitSamples_ = samples;
  videoEnded_ = true;
  if (samplesTaken >= limitSamples_) audioEnded_ = true;
}

bool RecordingEnd::TakeFrame(std::int64_t index, std::uint64_t timestampNs) {
  if (videoEnded_) return false;
  // A stop that comes before the first frame (pressed while the recording still started) leaves the
  // file that frame: without it the file would hold sound and no picture at all.
  const bool pastTheStop = stopAt_ && timestampNs >= stopAt_ && index > 0;
  if ((limitFrames_ > 0 && index >= limitFrames_) || pastTheStop) {
    videoEnded_ = true;
    return false;
  }
  pictureFrames_ = index + 1;
  return true;
}

int RecordingEnd::TakeSamples(std::int64_t index, std::uint64_t timestampNs, int frames) {
  if (audioEnded_) return 0;
  std::int64_t taken = frames;
  if (limitSamples_ > 0) taken = std::min(taken, std::max<std::int64_t>(limitSamples_ - index, 0));
  if (stopAt_) {
    // Samples before the stop, counting the one that straddles it.
    const std::uint64_t chunkNs = static_cast<std::uint64_t>(frames) * kNsPerSecond / sampleRate_ + 1;
    const std::uint64_t before = timestampNs >= stopAt_ ? 0 : std::min(stopAt_ - timestampNs, chunkNs);
    const auto upTo = static_cast<std::int64_t>((before * sampleRate_ + kNsPerSecond - 1) / kNsPerSecond);
    taken = std::min(taken, upTo);
  }
  if (taken < frames && video_ && videoEnded_) {
    const std::int64_t pictureSamples = (pictureFrames_ * sampleRate_ * fpsDen_ + fpsNum_ - 1) / fpsNum_;
    taken = std::max(taken, std::min<std::int64_t>(frames, pictureSamples - index));
  }
  if (taken < frames) audioEnded_ = true;
  return static_cast<int>(taken);
}

}  // namespace encoder
