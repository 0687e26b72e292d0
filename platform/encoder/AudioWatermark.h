#pragma once
// A sound mixed into the start of a recording's audio, decoded once from a file into the
// recording's input format (planar float at the input rate and channel count).
//
// Threading: Load, then Mix from one thread.
#include <string>
#include <vector>

namespace encoder {

class AudioWatermark {
 public:
  bool Load(const std::string& path, int sampleRate, int channels);
  bool Loaded() const { return !channels_.empty(); }
  // Adds the sound's samples from position `offset` onward to `frames` samples of `planes`.
  void Mix(float* const* planes, int channelCount, int frames, long long offset) const;

 private:
  std::vector<std::vector<float>> channels_;
};

}  // namespace encoder
