#pragma once
// Feeds a RecordingWriter the way the capture threads do: frames with a moving bar and a sine
// tone, one video frame's worth of sound after each frame, or as many frames later as libobs
// hands sound over behind the video (SoundLag).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/encoder/RecordingWriter.h"

class SyntheticSource {
 public:
  SyntheticSource(int width, int height, int fps, int sampleRate = 48000)
      : width_(width), height_(height), fps_(fps), rate_(sampleRate),
        y_(static_cast<size_t>(width) * height), u_(y_.size() / 4), v_(y_.size() / 4) {}

  // Hands in frames as fast as the writer takes them, never so fast that it skips one.
  void Push(encoder::RecordingWriter& writer, int frames, bool withVideo = true) {
    for (int i = 0; i < frames; ++i, ++index_) {
      while (writer.QueuedFrames() + 1 >= encoder::RecordingWriter::kMaxQueuedFrames)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (withVideo) PushFrame(writer);
      if (ahead_ > 0) {
        --ahead_;
      } else if (index_ >= lag_) {
        PushSound(writer, rate_ / fps_);
      }
    }
  }

  // `frames` frames that libobs lost on the way: their sound still comes.
  void LoseFrames(encoder::RecordingWriter& writer, int frames) {
    for (int i = 0; i < frames; ++i, ++index_) PushSound(writer, rate_ / fps_);
  }

  // A pause asked for now that takes effect `inFlight` frames later, as libobs names a start a
  // frame or two ahead: the frames and sound of those are still to come (Push or LoseFrames them).
  void BeginPause(encoder::RecordingWriter& writer, int inFlight = 0) {
    pauseAt_ = index_ + inFlight;
    writer.NotePause(FrameTime(pauseAt_));
  }

  // The pause ends `frames` frames after its start: libobs hands over neither their frames nor their sound.
  void EndPause(encoder::RecordingWriter& writer, int frames) {
    const long long recordedFrames = pauseAt_ - pausedFrames_;
    soundPauses_.push_back({recordedFrames * rate_ / fps_, FrameTime(pauseAt_ + frames) - FrameTime(pauseAt_)});
    pausedFrames_ += frames;
    index_ = pauseAt_ + frames;
    writer.NoteResume(FrameTime(index_));
  }

  void Pause(encoder::RecordingWriter& writer, int frames) {
    BeginPause(writer);
    EndPause(writer, frames);
  }

  // One white frame with a loud burst in the sound of the same moment (sound must not lag), for
  // tests that check that picture and sound stay together.
  void Flash(encoder::RecordingWriter& writer) {
    flash_ = true;
    Push(writer, 1);
    flash_ = false;
  }
  static constexpr float kBurstAbove = 0.6f;

  // Silence of `ms` handed in over time the sound before it covered already, as libobs hands it
  // when it raises its buffering; the sound after it keeps its own time.
  void SilenceOverPlacedSound(encoder::RecordingWriter& writer, int ms) {
    const int count = ms * rate_ / 1000;
    const std::vector<float> silence(static_cast<size_t>(count));
    const float* planes[2] = {silence.data(), silence.data()};
    writer.PushAudio(planes, count, SampleTime(sample_ - count));
  }

  // The next `ms` of sound is lost on the way: the sound after it keeps its own time.
  void LoseSound(int ms) { soundToLose_ += ms * rate_ / 1000; }

  // Sound arrives `frames` frames after the video of the same moment.
  void SoundLag(int frames) { lag_ = frames; }

  // Hands in the sound of the next `frames` frames before any of them, as libobs does while the
  // first frame of a recording is still on its way; those frames then come without it.
  void SoundAhead(encoder::RecordingWriter& writer, int frames) {
    PushSound(writer, frames * rate_ / fps_);
    ahead_ = frames;
  }

  // Hands in `frames` frames at once, as a capture thread does while the writer is busy: the ones
  // the writer has no room for are skipped.
  void Burst(encoder::RecordingWriter& writer, int frames) {
    for (int i = 0; i < frames; ++i, ++index_) {
      PushFrame(writer);
      PushSound(writer, rate_ / fps_);
    }
  }

  // The tone's value at sample `n`, as pushed.
  static float Tone(long long n, int rate) {
    return 0.3f * static_cast<float>(std::sin(2 * M_PI * kToneHz * static_cast<double>(n) / rate));
  }
  static constexpr double kToneHz = 440;

  // Random pixels: frames that compress badly; off again, the moving bar comes back.
  void Noise(bool on = true) { noise_ = on; }

  // A solid colour in YUV, for tests that look at pixels.
  void Fill(std::uint8_t y, std::uint8_t u, std::uint8_t v) {
    solid_ = true;
    std::fill(y_.begin(), y_.end(), y);
    std::fill(u_.begin(), u_.end(), u);
    std::fill(v_.begin(), v_.end(), v);
  }

  // Frames are handed in as NV12 (chroma interleaved), as libobs's NV12 canvas hands them over.
  void Nv12() { nv12_ = true; }

  // The capture-clock time of frame `index`, as the source stamps it.
  std::uint64_t FrameTime(long long index) const { return static_cast<std::uint64_t>(index * 1000000000LL / fps_); }

  // The capture-clock time of sound sample `n`: the sound of a pause is never handed in, and the
  // sound after it keeps its own time, as libobs stamps it.
  std::uint64_t SampleTime(long long n) const {
    auto ns = static_cast<std::uint64_t>(n * 1000000000LL / rate_);
    for (const auto& [from, lengthNs] : soundPauses_)
      if (n >= from) ns += lengthNs;
    return ns;
  }

 private:
  void PushFrame(encoder::RecordingWriter& writer) {
    if (flash_) {
      std::fill(y_.begin(), y_.end(), 235);
      std::fill(u_.begin(), u_.end(), 128);
      std::fill(v_.begin(), v_.end(), 128);
    } else if (noise_) {
      for (auto& p : y_) p = static_cast<std::uint8_t>(random_() & 0xff);
    } else if (!solid_) {
      for (int row = 0; row < height_; ++row)
        for (int col = 0; col < width_; ++col)
          y_[row * width_ + col] = static_cast<std::uint8_t>(((col + index_ * 4) % width_) < 16 ? 235 : 60);
      std::fill(u_.begin(), u_.end(), 128);
      std::fill(v_.begin(), v_.end(), 128);
    }
    if (nv12_) {
      uv_.resize(u_.size() * 2);
      for (size_t i = 0; i < u_.size(); ++i) {
        uv_[2 * i] = u_[i];
        uv_[2 * i + 1] = v_[i];
      }
      const std::uint8_t* planes[3] = {y_.data(), uv_.data(), nullptr};
      const int lines[3] = {width_, width_, 0};
      writer.PushVideo(planes, lines, FrameTime(index_));
      return;
    }
    const std::uint8_t* planes[3] = {y_.data(), u_.data(), v_.data()};
    const int lines[3] = {width_, width_ / 2, width_ / 2};
    writer.PushVideo(planes, lines, FrameTime(index_));
  }

  void PushSound(encoder::RecordingWriter& writer, int count) {
    const int lost = std::min(count, soundToLose_);
    sample_ += lost;
    soundToLose_ -= lost;
    count -= lost;
    if (count == 0) return;
    left_.resize(count);
    right_.resize(count);
    for (int i = 0; i < count; ++i, ++sample_) {
      left_[i] = right_[i] = (flash_ ? 3 : 1) * Tone(sample_, rate_);
    }
    const float* planes[2] = {left_.data(), right_.data()};
    writer.PushAudio(planes, count, SampleTime(sample_ - count));
  }

  int width_, height_, fps_, rate_;
  std::vector<std::uint8_t> y_, u_, v_, uv_;
  std::vector<float> left_, right_;
  long long sample_ = 0;
  int index_ = 0;
  int lag_ = 0;
  int ahead_ = 0;  // frames whose sound was handed in already
  int pauseAt_ = 0;
  int pausedFrames_ = 0;
  int soundToLose_ = 0;
  std::vector<std::pair<long long, std::uint64_t>> soundPauses_;  // first sample after each pause, its length
  bool flash_ = false;
  bool solid_ = false;
  bool noise_ = false;
  bool nv12_ = false;
  std::minstd_rand random_{7};
};
