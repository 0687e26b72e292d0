#pragma once
// What the writer's tests share: a fixture with a temporary folder and a small recording's
// settings, and a log of the writer's events.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/encoder/RecordingWriter.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"
#include "tests/platform/encoder/synthetic_source.h"

constexpr int kW = 320;
constexpr int kH = 240;
constexpr int kFps = 30;

// The times of the white frames in a recording's picture and of the loud bursts in its sound, as
// SyntheticSource::Flash makes them.
struct FlashesAndBursts {
  std::vector<double> flashes;
  std::vector<double> bursts;
};

inline FlashesAndBursts FindFlashesAndBursts(const std::string& path, const MediaCheck& m) {
  FlashesAndBursts found;
  const auto colours = FrameColours(path, {{kW / 4, kH / 2}, {kW * 3 / 4, kH / 2}});
  EXPECT_EQ(colours.size(), m.videoTimes.size());
  const auto white = [](std::uint32_t rgb) { return (rgb & 0xff) > 200 && ((rgb >> 16) & 0xff) > 200; };
  for (size_t i = 0; i < colours.size() && i < m.videoTimes.size(); ++i)
    if (white(colours[i][0]) && white(colours[i][1])) found.flashes.push_back(m.videoTimes[i]);
  double last = -1;
  for (size_t i = 0; i < m.firstChannel.size(); ++i) {
    if (std::abs(m.firstChannel[i]) <= SyntheticSource::kBurstAbove) continue;
    const double at = m.audioStart + static_cast<double>(i) / m.audioRate;
    if (last < 0 || at - last > 0.2) found.bursts.push_back(at);
    last = at;
  }
  return found;
}

// Collects the writer's events; waits for the end of the recording.
struct EventLog {
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<std::string> segments;
  bool done = false;
  std::string file;
  int code = 1;
  bool byItself = false;
  std::string error;

  encoder::RecordingWriter::Events Events() {
    return {[this](const std::string& p) {
              std::lock_guard l(mutex);
              segments.push_back(p);
            },
            [this](const std::string& p, int c, const std::string& e, bool self) {
              std::lock_guard l(mutex);
              file = p, code = c, error = e, byItself = self, done = true;
              cv.notify_all();
            }};
  }
  bool Done() {
    std::lock_guard l(mutex);
    return done;
  }
  bool Wait() {
    std::unique_lock l(mutex);
    return cv.wait_for(l, std::chrono::seconds(60), [this] { return done; });
  }
};

// Holds the writer's worker inside its first segment's announcement, as a slow encoder holds it,
// until Release: meanwhile the frames handed in queue up and, past the queue's room, are skipped.
// Made before the writer, so that the writer, gone first, never waits on a held worker.
class WorkerHold {
 public:
  explicit WorkerHold(encoder::RecordingWriter::Events& events) : gate_(std::make_shared<Gate>()) {
    held_ = std::unique_lock(gate_->mutex);
    events.segmentFinished = [gate = gate_, announce = events.segmentFinished](const std::string& path) {
      if (!gate->holding.exchange(true)) std::lock_guard wait(gate->mutex);
      if (announce) announce(path);
    };
  }
  ~WorkerHold() { Release(); }
  bool Holding() const { return gate_->holding; }
  void Release() {
    if (held_.owns_lock()) held_.unlock();
  }

 private:
  struct Gate {
    std::mutex mutex;
    std::atomic<bool> holding{false};
  };
  std::shared_ptr<Gate> gate_;
  std::unique_lock<std::mutex> held_;
};

class RecordingWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmaris-writer-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  encoder::EncoderConfig Config(const std::string& ext) {
    encoder::EncoderConfig c;
    c.url = dir_ + "/rec." + ext;
    c.formatName = ext;
    c.width = kW;
    c.height = kH;
    c.fpsNum = kFps;
    c.gopSize = kFps * 10;
    c.videoQmin = 20;
    c.videoQmax = 30;
    c.audioBitrateKbps = 128;
    return c;
  }

  // Records `frames` frames and stops.
  void Record(const encoder::EncoderConfig& c, int frames, EventLog& log, bool withVideo = true) {
    encoder::RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
    SyntheticSource source(kW, kH, kFps);
    source.Push(writer, frames, withVideo);
    writer.Stop();
    ASSERT_TRUE(log.Wait());
  }

  // Records size segments of `bytes` named `name` at the best quality preset's quantisers: the
  // moving bar for `calmBefore` frames, noise for `busy`, the bar again for `calmAfter`.
  void RecordBusyStretch(const std::string& name, std::int64_t bytes, int calmBefore, int busy, int calmAfter,
                         EventLog& log) {
    encoder::EncoderConfig c = Config("mkv");
    c.segmentDir = dir_ + "/";
    c.segmentName = name;
    c.segmentSizeBytes = bytes;
    c.videoQmin = 10;
    c.videoQmax = 25;
    encoder::RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Start(c, log.Events(), &error)) << error;
    SyntheticSource source(kW, kH, kFps);
    source.Push(writer, calmBefore);
    source.Noise();
    source.Push(writer, busy);
    source.Noise(false);
    source.Push(writer, calmAfter);
    writer.Stop();
    ASSERT_TRUE(log.Wait());
    ASSERT_EQ(log.code, 0) << log.error;
  }

  std::string dir_;
};

