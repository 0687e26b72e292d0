// Pauses of a recording of the system sound while busy loops hold back the capture's threads on
// the same processor, and again in the same run once the load has gone: what played while paused
// is left out of the file, and the sound keeps with the picture after every pause.
#include <gtest/gtest.h>

#include <obs.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/capture/capture_keys.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/support/busy_cores.h"
#include "tests/support/media_check.h"
#include "tests/support/tone.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kPauses = 5;
constexpr auto kBetweenPauses = 1000ms;
constexpr auto kPauseLength = 900ms;
// The tone plays inside each pause, clear of its ends by more than the player's own buffer, and up
// to the last moments of it: libobs holds the sound of those back for mixing well after the resume.
constexpr auto kToneLatency = 20ms;
constexpr auto kToneAfterPause = 100ms;
constexpr auto kToneBeforeResume = 80ms;
constexpr double kFrame = 1.0 / 30;
// Busy loops beside the engine on its one processor: three hold a capture thread back for most of
// its turns. One processor keeps the rest of the machine to the tests that run beside this one.
constexpr int kBusyLoops = 3;

// What a recording with pauses holds: how long its picture and its sound last, and the 20 ms
// stretches of its sound where the tone is heard.
struct PausedFile {
  double pictureSeconds = 0;
  double soundSeconds = 0;
  std::vector<double> toneAt;
};

PausedFile ReadPausedFile(const std::string& path) {
  const MediaCheck m = CheckMedia(path);
  EXPECT_TRUE(m.opened) << path;
  PausedFile f;
  f.pictureSeconds = m.videoEnd - m.videoStart;
  f.soundSeconds = m.audioEnd - m.audioStart;
  const size_t window = static_cast<size_t>(m.audioRate) / 50;
  for (size_t at = 0; window > 0 && at + window <= m.firstChannel.size(); at += window) {
    const std::vector<float> part(m.firstChannel.begin() + static_cast<long>(at),
                                  m.firstChannel.begin() + static_cast<long>(at + window));
    if (Strength(part, kToneHz, static_cast<std::uint32_t>(m.audioRate)) > kToneAmplitude / 8)
      f.toneAt.push_back(static_cast<double>(at) / m.audioRate);
  }
  return f;
}

class PauseUnderLoad : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    if (!std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) GTEST_SKIP() << "needs the test sound server";
    // The engine's threads, the capture's among them, share a processor with the busy loops.
    CPU_ZERO(&processors_);
    sched_getaffinity(0, sizeof(processors_), &processors_);
    cpu_set_t one;
    CPU_ZERO(&one);
    int cpu = 0;
    while (cpu < CPU_SETSIZE - 1 && !CPU_ISSET(cpu, &processors_)) ++cpu;
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof(one), &one);
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    char pattern[] = "/tmp/velmaris-pauses-XXXXXX";
    dir_ = mkdtemp(pattern);
    scene_.reset(obs_scene_create("pause test scene"));
    obs_set_output_source(0, obs_scene_get_source(scene_.get()));
    ObsDataRef settings(obs_data_create());
    obs_data_set_string(settings.get(), kKeyDeviceId, "default");
    sound_.reset(obs_source_create(kAudioOutputCaptureId, "system sound", settings.get(), nullptr));
    ASSERT_TRUE(sound_);
    obs_set_output_source(1, sound_.get());
  }
  void TearDown() override {
    obs_set_output_source(1, nullptr);
    sound_.reset();
    obs_set_output_source(0, nullptr);
    scene_.reset();
    if (!dir_.empty()) {
      EngineOnTestDisplay::TearDown();
      fs::remove_all(dir_);
    }
    sched_setaffinity(0, sizeof(processors_), &processors_);
  }

  // Records with five pauses, the tone playing only while paused; the file's name.
  std::string RecordWithPauses(const std::string& name) {
    const std::string path = dir_ + "/" + name + ".mkv";
    ObsDataRef s(obs_data_create());
    obs_data_set_string(s.get(), kOutKeyUrl, path.c_str());
    obs_data_set_string(s.get(), kOutKeyFormatName, "mkv");
    obs_data_set_int(s.get(), kOutKeyGopSize, 300);
    obs_data_set_int(s.get(), kOutKeyAudioBitrate, 128);
    ObsOutputRef output(obs_output_create(kFfmpegOutputId, name.c_str(), s.get(), nullptr));
    obs_output_set_mixers(output.get(), 1);
    std::atomic<bool> finished{false};
    const auto onFinished = [](void* param, calldata_t*) { static_cast<std::atomic<bool>*>(param)->store(true); };
    signal_handler_connect(obs_output_get_signal_handler(output.get()), kSignalFileFinished, onFinished, &finished);
    EXPECT_TRUE(obs_output_start(output.get())) << obs_output_get_last_error(output.get());
    for (int i = 0; i < kPauses; ++i) {
      std::this_thread::sleep_for(kBetweenPauses);
      EXPECT_TRUE(obs_output_pause(output.get(), true));
      std::this_thread::sleep_for(kToneAfterPause);
      {
        TonePlayer tone(kToneLatency);
        std::this_thread::sleep_for(kPauseLength - kToneAfterPause - kToneBeforeResume);
      }
      std::this_thread::sleep_for(kToneBeforeResume);
      EXPECT_TRUE(obs_output_pause(output.get(), false));
    }
    std::this_thread::sleep_for(kBetweenPauses);
    obs_output_stop(output.get());
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!finished && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
    signal_handler_disconnect(obs_output_get_signal_handler(output.get()), kSignalFileFinished, onFinished, &finished);
    EXPECT_TRUE(finished) << "the recording was not finished";
    return path;
  }

  void ExpectPausesLeftOut(const std::string& path, const std::string& when) {
    const PausedFile f = ReadPausedFile(path);
    std::printf("%s: picture %.3f s, sound %.3f s, tone in %zu stretches\n", when.c_str(), f.pictureSeconds,
                f.soundSeconds, f.toneAt.size());
    EXPECT_NEAR(f.soundSeconds, f.pictureSeconds, kFrame) << when;
    EXPECT_TRUE(f.toneAt.empty()) << when << ": what played while paused is in the file, first at "
                                  << (f.toneAt.empty() ? 0 : f.toneAt.front()) << " s";
  }

  cpu_set_t processors_{};
  std::string dir_;
  ObsSceneRef scene_;
  ObsSourceRef sound_;
};

}  // namespace

TEST_F(PauseUnderLoad, WhatPlaysWhilePausedStaysOutUnderLoadAndAfterIt) {
  {
    const BusyCores load(1, kBusyLoops);
    ASSERT_TRUE(load.Ready()) << "the busy loops did not start";
    ExpectPausesLeftOut(RecordWithPauses("loaded"), "under load");
  }
  ExpectPausesLeftOut(RecordWithPauses("after"), "after the load");
}
