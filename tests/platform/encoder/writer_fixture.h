#pragma once
// What the writer's tests share: a fixture with a temporary folder and a small recording's
// settings, and a log of the writer's events.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/encoder/RecordingWriter.h"
#include "tests/platform/encoder/synthetic_source.h"

constexpr int kW = 320;
constexpr int kH = 240;
constexpr int kFps = 30;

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

  std::string dir_;
};

