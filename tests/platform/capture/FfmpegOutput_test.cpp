// The recording output module inside real libobs on the test display: what it writes, the
// signals it raises, pausing, segments, limits and a full disk.
#include <gtest/gtest.h>

#include <obs.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <list>
#include <memory>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/singleton/CObsEngine.h"
#include "platform/capture/capture_demand.h"
#include "platform/capture/capture_keys.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/platform/capture/late_clicks.h"
#include "tests/platform/capture/render_stall.h"
#include "tests/support/tone.h"
#include "tests/support/media_check.h"
#include "tests/support/recorded_span.h"
#include "tests/support/small_file_system.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

extern char** environ;

namespace {

// Names the file the recording process records into, in that process's environment.
constexpr char kRecordUntilKilledVariable[] = "VELMARIS_RECORD_UNTIL_KILLED";

// Everything the output signalled, in order, with the file names and the stop code.
struct SignalLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> order;
  std::vector<std::string> segments;
  std::string finishedFile;
  long long stopCode = 1;

  void Add(const std::string& name, calldata_t* data) {
    std::lock_guard lock(mutex);
    order.push_back(name);
    if (name == kSignalSegmentFinished) segments.push_back(calldata_string(data, kSignalKeyFileName));
    if (name == kSignalFileFinished) finishedFile = calldata_string(data, kSignalKeyFileName);
    if (name == "stop") stopCode = calldata_int(data, "code");
    changed.notify_all();
  }
  bool WaitFor(const std::string& name, std::chrono::seconds limit = 30s) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return std::find(order.begin(), order.end(), name) != order.end(); });
  }
  bool Has(const std::string& name) {
    std::lock_guard lock(mutex);
    return std::find(order.begin(), order.end(), name) != order.end();
  }
};

class FfmpegOutputTest : public EngineOnTestDisplay {
 protected:
  void SetUp() override {
    EngineOnTestDisplay::SetUp();
    if (IsSkipped()) return;
    char pattern[] = "/tmp/velmaris-output-XXXXXX";
    dir_ = mkdtemp(pattern);
    // An empty scene renders black frames at the canvas rate; that is all the output needs.
    scene_.reset(obs_scene_create("output test scene"));
    obs_set_output_source(0, obs_scene_get_source(scene_.get()));
  }
  void TearDown() override {
    output_.reset();
    obs_set_output_source(1, nullptr);
    sound_.reset();
    tone_.reset();
    obs_set_output_source(0, nullptr);
    scene_.reset();
    EngineOnTestDisplay::TearDown();
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // An output configured as the engine configures it, its signals going into log_.
  void MakeOutput(const std::string& ext, const std::function<void(obs_data_t*)>& more = {}) {
    ObsDataRef s(obs_data_create());
    obs_data_set_string(s.get(), kOutKeyUrl, (dir_ + "/rec." + ext).c_str());
    obs_data_set_string(s.get(), kOutKeyFormatName, ext.c_str());
    obs_data_set_int(s.get(), kOutKeyGopSize, 300);
    obs_data_set_string(s.get(), kOutKeyVideoEncodeMode, "vbr");
    obs_data_set_int(s.get(), kOutKeyVideoQmin, 20);
    obs_data_set_int(s.get(), kOutKeyVideoQmax, 30);
    obs_data_set_int(s.get(), kOutKeyAudioBitrate, 128);
    if (more) more(s.get());
    output_.reset(obs_output_create(kFfmpegOutputId, "test output", s.get(), nullptr));
    ASSERT_TRUE(output_);
    obs_output_set_mixers(output_.get(), 1);
    signal_handler_t* handler = obs_output_get_signal_handler(output_.get());
    for (const char* name : {"starting", "start", "pause", "unpause", "stopping", "stop", "deactivate",
                             kSignalFileFinished, kSignalSegmentFinished}) {
      names_.push_back(name);
    }
    for (auto& name : names_) {
      signal_handler_connect(
          handler, name.c_str(),
          [](void* param, calldata_t* data) {
            auto* entry = static_cast<std::pair<SignalLog*, std::string>*>(param);
            entry->first->Add(entry->second, data);
          },
          &entries_.emplace_back(&log_, name));
    }
  }

  // Records for `length` from the moment the output has started taking frames.
  void Record(std::chrono::milliseconds length) {
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(obs_output_start(output_.get())) << obs_output_get_last_error(output_.get());
    ASSERT_TRUE(log_.WaitFor("start"));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(capture_demand::Pace(), CapturePace::Recording);
    std::this_thread::sleep_for(length);
    const auto stopping = std::chrono::steady_clock::now();
    obs_output_stop(output_.get());
    span_ = {SecondsBetween(started, stopping), SecondsBetween(asked, std::chrono::steady_clock::now())};
    ASSERT_TRUE(log_.WaitFor("deactivate"));
    ASSERT_TRUE(log_.WaitFor("stop"));
    ASSERT_TRUE(log_.WaitFor(kSignalFileFinished));
    EXPECT_NE(capture_demand::Pace(), CapturePace::Recording) << "the screen captures kept the recording pace";
  }

  // Records `before`, pauses for `pause`, records `after` and stops; `aroundPause` runs just before
  // the pause and just after the resume. span_ is what ran without the pause, measured around
  // each call.
  void RecordWithAPause(std::chrono::milliseconds before, std::chrono::milliseconds pause,
                        std::chrono::milliseconds after, const std::function<void()>& aroundPause = [] {}) {
    using Clock = std::chrono::steady_clock;
    const auto asked = Clock::now();
    ASSERT_TRUE(obs_output_start(output_.get())) << obs_output_get_last_error(output_.get());
    ASSERT_TRUE(log_.WaitFor("start"));
    const auto started = Clock::now();
    std::this_thread::sleep_for(before);
    aroundPause();
    const auto pausing = Clock::now();
    ASSERT_TRUE(obs_output_pause(output_.get(), true));
    const auto paused = Clock::now();
    std::this_thread::sleep_for(pause);
    const auto resuming = Clock::now();
    ASSERT_TRUE(obs_output_pause(output_.get(), false));
    const auto resumed = Clock::now();
    aroundPause();
    std::this_thread::sleep_for(after);
    const auto stopping = Clock::now();
    obs_output_stop(output_.get());
    const auto stopped = Clock::now();
    span_ = {SecondsBetween(started, pausing) + SecondsBetween(resumed, stopping),
             SecondsBetween(asked, stopped) - SecondsBetween(paused, resuming)};
    ASSERT_TRUE(log_.WaitFor(kSignalFileFinished));
    ASSERT_TRUE(log_.WaitFor("deactivate"));
    EXPECT_TRUE(log_.Has("pause"));
    EXPECT_TRUE(log_.Has("unpause"));
  }

  // libobs holds sound back this long before mixing it (0: its own default, which grows with the
  // sources' latency); then the test tone, captured from the test sink, is what the output records.
  void PlayToneWithSoundBuffering(int bufferingMs) {
    if (!std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) GTEST_SKIP() << "needs the test sound server";
    if (bufferingMs > 0) {
      obs_audio_info2 audio{};
      obs_audio_info current{};
      ASSERT_TRUE(obs_get_audio_info(&current));
      audio.samples_per_sec = current.samples_per_sec;
      audio.speakers = current.speakers;
      audio.max_buffering_ms = static_cast<std::uint32_t>(bufferingMs);
      audio.fixed_buffering = true;
      ASSERT_TRUE(obs_reset_audio2(&audio));
    }
    tone_ = std::make_unique<TonePlayer>();
    ObsDataRef settings(obs_data_create());
    obs_data_set_string(settings.get(), kKeyDeviceId, "default");
    sound_.reset(obs_source_create(kAudioOutputCaptureId, "test tone", settings.get(), nullptr));
    ASSERT_TRUE(sound_);
    obs_set_output_source(1, sound_.get());
  }

  // Waits until the tone comes out of the sound source: a capture just made is heard a while later.
  bool ToneHeard() {
    std::atomic<bool> heard{false};
    const auto listen = [](void* param, obs_source_t*, const audio_data* audio, bool) {
      const auto* first = reinterpret_cast<const float*>(audio->data[0]);
      if (first && std::any_of(first, first + audio->frames, [](float x) { return std::abs(x) > kToneAmplitude / 2; }))
        static_cast<std::atomic<bool>*>(param)->store(true);
    };
    obs_source_add_audio_capture_callback(sound_.get(), listen, &heard);
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!heard && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
    obs_source_remove_audio_capture_callback(sound_.get(), listen, &heard);
    return heard;
  }

  std::string dir_;
  ObsSceneRef scene_;
  std::unique_ptr<TonePlayer> tone_;
  ObsSourceRef sound_;
  ObsOutputRef output_;
  SignalLog log_;
  RecordedSpan span_;
  std::vector<std::string> names_;
  std::list<std::pair<SignalLog*, std::string>> entries_;
};

}  // namespace

TEST_F(FfmpegOutputTest, RecordsThreeSecondsWithSoundAndAnnouncesTheFile) {
  MakeOutput("mp4");
  Record(3000ms);
  EXPECT_EQ(log_.stopCode, 0);
  EXPECT_EQ(log_.finishedFile, dir_ + "/rec.mp4");
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  EXPECT_TRUE(span_.Holds(m.duration));
  EXPECT_NEAR(m.fps, 30.0, 0.01);
  EXPECT_NEAR(m.videoFrames, m.duration * 30, 2);
  EXPECT_EQ(m.videoCodec, "h264");
  EXPECT_EQ(m.audioCodec, "aac");
  EXPECT_TRUE(m.hasAudio);
  EXPECT_EQ(m.decodeErrors, 0);
  EXPECT_GT(obs_output_get_total_bytes(output_.get()), 0u);
  // libobs raises "start" and "starting", and later "stop" and "deactivate", in orders of its own;
  // the file is announced after "stopping" and before both of the last two.
  ASSERT_EQ(log_.order.size(), 6u);
  EXPECT_EQ(std::set<std::string>(log_.order.begin(), log_.order.begin() + 2),
            (std::set<std::string>{"starting", "start"}));
  EXPECT_EQ(log_.order[2], "stopping");
  EXPECT_EQ(log_.order[3], kSignalFileFinished);
  EXPECT_EQ(std::set<std::string>(log_.order.begin() + 4, log_.order.end()),
            (std::set<std::string>{"stop", "deactivate"}));
}

// libobs binds an output to the canvas of the moment it was made, and every mode sets the canvas
// to its own size before it starts: the output must record the canvas of its start, not the
// freed one it was made with.
TEST_F(FfmpegOutputTest, AnOutputMadeBeforeTheCanvasWasResetRecordsTheNewCanvas) {
  MakeOutput("mp4");
  obs_video_info video{};
  ASSERT_TRUE(obs_get_video_info(&video));
  video.base_width = video.output_width = 2 * kCanvasWidth;
  video.base_height = video.output_height = 2 * kCanvasHeight;
  ASSERT_EQ(obs_reset_video(&video), OBS_VIDEO_SUCCESS);
  Record(1000ms);
  EXPECT_EQ(obs_output_video(output_.get()), obs_get_video());
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  EXPECT_EQ(m.width, 2 * kCanvasWidth);
  EXPECT_EQ(m.height, 2 * kCanvasHeight);
  EXPECT_GT(m.videoFrames, 20);
}

TEST_F(FfmpegOutputTest, APauseLeavesNoGapInTheFile) {
  MakeOutput("mp4");
  RecordWithAPause(1000ms, 1000ms, 1000ms);
  const MediaCheck m = CheckMedia(log_.finishedFile);
  EXPECT_TRUE(span_.Holds(m.duration));
  for (size_t i = 1; i < m.videoTimes.size(); ++i)
    ASSERT_NEAR(m.videoTimes[i] - m.videoTimes[i - 1], 1.0 / 30, 0.002) << "at frame " << i;
}

// A pause asked and ended the moment the start returns, before a frame could have reached the
// output otherwise: libobs withheld every frame after it.
TEST_F(FfmpegOutputTest, APauseAtTheStartLeavesThePictureGoingOn) {
  MakeOutput("mp4");
  RecordWithAPause(0ms, 0ms, 1500ms);
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  EXPECT_TRUE(span_.Holds(m.videoEnd - m.videoStart));
  EXPECT_GT(m.videoFrames, 30);
}

// A busy machine stalls libobs's rendering just as the pause is asked for and just after it ends:
// the frames of a stall come late or are lost, and still only the pause is left out of the
// picture, which keeps to its sound.
TEST_F(FfmpegOutputTest, RenderStallsAroundAPauseLeaveOnlyThePauseOut) {
  MakeOutput("mp4");
  RenderStall stall;
  RecordWithAPause(800ms, 1500ms, 800ms, [&] {
    stall.Next(250ms);
    std::this_thread::sleep_for(100ms);
  });
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  EXPECT_TRUE(span_.Holds(m.videoEnd - m.videoStart));
  EXPECT_NEAR(m.audioStart, m.videoStart, 1.0 / 30);
  EXPECT_NEAR(m.audioEnd, m.videoEnd, 1.0 / 30);
}

TEST_F(FfmpegOutputTest, SegmentsAreAnnouncedOneByOne) {
  MakeOutput("mp4", [&](obs_data_t* s) {
    obs_data_set_string(s, kOutKeySubsectionDir, dir_.c_str());
    obs_data_set_string(s, kOutKeySubsectionFileName, "seg");
    obs_data_set_int(s, kOutKeySubsectionDuration, 1000);
  });
  Record(3200ms);
  ASSERT_GE(log_.segments.size(), 3u);
  for (size_t i = 0; i < log_.segments.size(); ++i) {
    EXPECT_EQ(log_.segments[i], dir_ + "/seg_" + std::to_string(i + 1) + ".mp4");
    const MediaCheck m = CheckMedia(log_.segments[i]);
    EXPECT_NEAR(m.duration, 1.0, 0.15) << log_.segments[i];
  }
  EXPECT_EQ(log_.finishedFile, dir_ + "/seg_" + std::to_string(log_.segments.size() + 1) + ".mp4");
}

TEST_F(FfmpegOutputTest, ADurationLimitStopsTheOutputByItself) {
  MakeOutput("mp4", [](obs_data_t* s) { obs_data_set_int(s, kOutKeyLimitDuration, 2000); });
  ASSERT_TRUE(obs_output_start(output_.get()));
  ASSERT_TRUE(log_.WaitFor("deactivate"));
  ASSERT_TRUE(log_.WaitFor("stop"));
  EXPECT_EQ(log_.stopCode, 0);
  // libobs lowers its active flag just after raising "deactivate".
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (obs_output_active(output_.get()) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(obs_output_active(output_.get()));
  EXPECT_NE(capture_demand::Pace(), CapturePace::Recording) << "the screen captures kept the recording pace";
  EXPECT_EQ(log_.finishedFile, dir_ + "/rec.mp4");
  EXPECT_NEAR(CheckMedia(log_.finishedFile).duration, 2.0, 0.2);
}

TEST_F(FfmpegOutputTest, AFullDiskStopsWithNoSpaceAndTheFilePlays) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const std::string small = dir_ + "/small";
  const SmallFileSystem mounted(small, 1);
  ASSERT_TRUE(mounted.Mounted());
  // Leave room for a few seconds of this nearly silent, black recording only.
  std::ofstream(small + "/filler") << std::string(1024 * 1024 - 12 * 1024, 'x');
  MakeOutput("mkv", [&](obs_data_t* s) { obs_data_set_string(s, kOutKeyUrl, (small + "/full.mkv").c_str()); });
  ASSERT_TRUE(obs_output_start(output_.get()));
  ASSERT_TRUE(log_.WaitFor("deactivate", 60s));
  ASSERT_TRUE(log_.WaitFor("stop"));
  EXPECT_EQ(log_.stopCode, OBS_OUTPUT_NO_SPACE);
  const MediaCheck m = CheckMedia(log_.finishedFile);
  EXPECT_TRUE(m.opened);
  EXPECT_EQ(m.decodeErrors, 0);
}

// A disk full before the recording starts: the recording ends at once with the full-disk code, and
// the file it was to write is not left behind empty.
TEST_F(FfmpegOutputTest, AFullDiskAtTheStartEndsTheRecordingAndLeavesNoFile) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  const std::string small = dir_ + "/small";
  const SmallFileSystem mounted(small, 1);
  ASSERT_TRUE(mounted.Mounted());
  std::ofstream(small + "/filler") << std::string(2 * 1024 * 1024, 'x');  // more than fits
  MakeOutput("mp4", [&](obs_data_t* s) { obs_data_set_string(s, kOutKeyUrl, (small + "/full.mp4").c_str()); });
  if (obs_output_start(output_.get())) {
    ASSERT_TRUE(log_.WaitFor("stop", 60s));
    EXPECT_EQ(log_.stopCode, OBS_OUTPUT_NO_SPACE);
  }
  std::vector<std::string> left;
  for (const fs::directory_entry& e : fs::directory_iterator(small)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"filler"});
}

TEST_F(FfmpegOutputTest, AStartWithoutASoundMixToConnectFailsWithItsReason) {
  MakeOutput("mp4");
  obs_output_set_mixers(output_.get(), 0);
  EXPECT_FALSE(obs_output_start(output_.get()));
  const char* error = obs_output_get_last_error(output_.get());
  EXPECT_STREQ(error ? error : "", "the recording's sound mix could not be connected");
}

TEST_F(FfmpegOutputTest, SoundOnlyRecordingsHoldNoVideo) {
  MakeOutput("mp3", [](obs_data_t* s) { obs_data_set_bool(s, kOutKeyNeedVideo, false); });
  Record(1500ms);
  EXPECT_EQ(log_.stopCode, 0);
  EXPECT_EQ(log_.finishedFile, dir_ + "/rec.mp3");
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  EXPECT_EQ(m.videoFrames, 0);
  EXPECT_TRUE(span_.Holds(m.audioSeconds));
}

TEST_F(FfmpegOutputTest, SizeSegmentsWithoutAFolderGoBesideTheFileNamed) {
  MakeOutput("mp4", [](obs_data_t* s) { obs_data_set_int(s, kOutKeySubsectionFileSize, 1); });
  Record(1000ms);
  EXPECT_EQ(log_.finishedFile, dir_ + "/rec_1.mp4");
  EXPECT_TRUE(CheckMedia(log_.finishedFile).opened);
}

// The recording process of the test below, started by it with this test's name: records into
// the file it is given until it is killed. Disabled, so that it never runs by itself.
TEST_F(FfmpegOutputTest, DISABLED_RecordsUntilKilled) {
  const char* path = std::getenv(kRecordUntilKilledVariable);
  ASSERT_NE(path, nullptr);
  MakeOutput("mp4", [&](obs_data_t* s) { obs_data_set_string(s, kOutKeyUrl, path); });
  ASSERT_TRUE(obs_output_start(output_.get())) << obs_output_get_last_error(output_.get());
  for (;;) std::this_thread::sleep_for(1s);
}

TEST_F(FfmpegOutputTest, ARecordingProcessKilledMidwayLeavesAPlayableFile) {
  const std::string path = dir_ + "/killed.mp4";
  const std::string variable = std::string(kRecordUntilKilledVariable) + "=" + path;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(const_cast<char*>(variable.c_str()));
  env.push_back(nullptr);
  std::string self = fs::read_symlink("/proc/self/exe");
  std::string filter = "--gtest_filter=FfmpegOutputTest.DISABLED_RecordsUntilKilled";
  std::string alsoDisabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), alsoDisabled.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, env.data()), 0);
  // The process starts libobs first; its three seconds count from its first written bytes.
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  std::error_code ec;
  int status = 0;
  bool ended = false;
  while (!(fs::exists(path, ec) && fs::file_size(path, ec) > 0) && std::chrono::steady_clock::now() < deadline &&
         !(ended = waitpid(child, &status, WNOHANG) == child))
    std::this_thread::sleep_for(50ms);
  if (!ended) {
    std::this_thread::sleep_for(3s);
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the recording process ended by itself";
  const MediaCheck m = CheckMedia(path);
  ASSERT_TRUE(m.opened);
  EXPECT_GE(m.duration, 1.0);
  EXPECT_EQ(m.decodeErrors, 0);
}

namespace {

// A container and how long libobs holds sound back before mixing it (0: its own default).
struct SoundCase {
  std::string ext;
  int bufferingMs;
};

void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.ext << ", " << c.bufferingMs << " ms"; }

std::string SoundCaseName(const ::testing::TestParamInfo<SoundCase>& info) {
  return info.param.ext + "_buffering" + std::to_string(info.param.bufferingMs);
}

class FfmpegOutputSound : public FfmpegOutputTest, public ::testing::WithParamInterface<SoundCase> {};
class FfmpegOutputSegmentSound : public FfmpegOutputSound {};
class FfmpegOutputLateFirstFrame : public FfmpegOutputSound {};

// Holds up libobs's delivery of frames once, from the moment it is asked to, as a busy machine
// does: libobs calls the raw video callbacks one after another for each frame, this one before
// those of any output started after it.
class DeliveryStall {
 public:
  DeliveryStall() { obs_add_raw_video_callback(nullptr, Deliver, this); }
  ~DeliveryStall() { obs_remove_raw_video_callback(Deliver, this); }
  DeliveryStall(const DeliveryStall&) = delete;
  DeliveryStall& operator=(const DeliveryStall&) = delete;

  // The next frame is handed on `length` late. Thread-safe.
  void Next(std::chrono::milliseconds length) { nextMs_ = static_cast<int>(length.count()); }

 private:
  static void Deliver(void* param, video_data*) {
    const int ms = static_cast<DeliveryStall*>(param)->nextMs_.exchange(0);
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  std::atomic<int> nextMs_{0};
};

}  // namespace

TEST_P(FfmpegOutputSound, TheSoundEndsWithTheVideo) {
  const SoundCase& c = GetParam();
  PlayToneWithSoundBuffering(c.bufferingMs);
  if (IsSkipped()) return;
  MakeOutput(c.ext);
  Record(5000ms);
  ASSERT_EQ(log_.stopCode, 0);
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  EXPECT_GT(m.videoEnd, 4.0);
  EXPECT_NEAR(m.audioEnd, m.videoEnd, 1.0 / 30);
  EXPECT_NEAR(m.audioStart, m.videoStart, 1.0 / 30);
}

INSTANTIATE_TEST_SUITE_P(Buffering, FfmpegOutputSound,
                         ::testing::Values(SoundCase{"mp4", 0}, SoundCase{"mkv", 0}, SoundCase{"mp4", 1000},
                                           SoundCase{"mkv", 1000}),
                         SoundCaseName);

TEST_P(FfmpegOutputSegmentSound, EachSegmentHoldsTheSoundOfItsOwnVideo) {
  const SoundCase& c = GetParam();
  PlayToneWithSoundBuffering(c.bufferingMs);
  if (IsSkipped()) return;
  MakeOutput(c.ext, [&](obs_data_t* s) {
    obs_data_set_string(s, kOutKeySubsectionDir, dir_.c_str());
    obs_data_set_string(s, kOutKeySubsectionFileName, "seg");
    obs_data_set_int(s, kOutKeySubsectionDuration, 1000);
  });
  Record(3500ms);
  std::vector<std::string> files = log_.segments;
  files.push_back(log_.finishedFile);
  ASSERT_GE(files.size(), 4u);
  // The longest sound packet here (MP3): the first file also holds the encoder's priming, which
  // containers without a start offset (AVI) place at the start of the sound, and the last file's
  // sound ends at the last whole packet before the stop.
  constexpr double kPriming = 1152.0 / 48000;
  double video = 0, sound = 0;
  for (const std::string& path : files) {
    const MediaCheck m = CheckMedia(path);
    ASSERT_TRUE(m.opened) << path;
    EXPECT_TRUE(m.hasAudio) << path;
    const double seconds = m.videoFrames / 30.0;
    const bool edge = path == files.front() || path == files.back();
    EXPECT_NEAR(m.audioEnd - m.videoStart, seconds, 1.0 / 30 + (edge ? kPriming : 0)) << path;
    video += seconds;
    sound += m.audioSeconds;
  }
  // All of the sound, give or take the encoder's priming and its last frame.
  EXPECT_NEAR(sound, video, 2.0 / 30);
}

INSTANTIATE_TEST_SUITE_P(Buffering, FfmpegOutputSegmentSound,
                         ::testing::Values(SoundCase{"avi", 0}, SoundCase{"flv", 0}, SoundCase{"mp4", 0},
                                           SoundCase{"mp4", 1000}),
                         SoundCaseName);

// libobs hands an output no sound before its first frame has reached it, and a busy machine may
// bring that frame a second late: the sound of that second is still the recording's, in a file of
// sound alone (which was a second short) as beside the picture (which opened on a second of
// silence).
TEST_P(FfmpegOutputLateFirstFrame, TheSoundOfTheWaitIsRecorded) {
  const SoundCase& c = GetParam();
  PlayToneWithSoundBuffering(c.bufferingMs);
  if (IsSkipped()) return;
  ASSERT_TRUE(ToneHeard());
  MakeOutput(c.ext, [&](obs_data_t* s) { obs_data_set_bool(s, kOutKeyNeedVideo, c.ext != "mp3"); });
  DeliveryStall stall;
  // Raised once the output takes libobs's frames and sound, before a frame can have reached it.
  const auto holdFirstFrame = [](void* param, calldata_t*) { static_cast<DeliveryStall*>(param)->Next(1000ms); };
  signal_handler_t* handler = obs_output_get_signal_handler(output_.get());
  signal_handler_connect(handler, "activate", holdFirstFrame, &stall);
  Record(2500ms);
  signal_handler_disconnect(handler, "activate", holdFirstFrame, &stall);
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  EXPECT_TRUE(span_.Holds(m.audioSeconds));
  // The tone from the start, past the encoder's priming.
  ASSERT_GT(m.firstChannel.size(), static_cast<size_t>(m.audioRate));
  const std::vector<float> opening(m.firstChannel.begin() + 2048, m.firstChannel.begin() + m.audioRate * 9 / 10);
  EXPECT_GT(Rms(opening), kToneAmplitude / std::sqrt(2.0) / 2);
}

INSTANTIATE_TEST_SUITE_P(Containers, FfmpegOutputLateFirstFrame,
                         ::testing::Values(SoundCase{"mp3", 0}, SoundCase{"mp4", 0}), SoundCaseName);

// A sound source held up by a busy machine hands its sound over late, each block with the time it
// was made: here for 5 to 18 ms a few times, then for 150 ms. It belongs at that time in the file:
// cut, or mixed later, the sound after it would lie off its picture for the rest of the recording.
TEST_F(FfmpegOutputTest, SoundHandedOverLateAfterAStallStaysAtItsTimeForTheRestOfTheFile) {
  LateClicks clicks;
  MakeOutput("mkv");
  std::thread stall([&] {
    for (int ms : {5, 8, 12, 15, 18, 150}) {
      std::this_thread::sleep_for(400ms);
      clicks.StallOnce(std::chrono::milliseconds(ms));
    }
  });
  Record(4000ms);
  stall.join();
  const MediaCheck m = CheckMedia(log_.finishedFile);
  ASSERT_TRUE(m.opened);
  std::vector<double> onsets;
  double lastLoud = -1;
  for (size_t i = 0; i < m.firstChannel.size(); ++i) {
    if (std::abs(m.firstChannel[i]) < LateClicks::kClickAmplitude / 2) continue;
    const double at = static_cast<double>(i) / m.audioRate;
    if (onsets.empty() || at - lastLoud > LateClicks::kClickPeriodMs / 2000.0) onsets.push_back(at);
    lastLoud = at;
  }
  ASSERT_GE(onsets.size(), 6u) << "the clicks were not recorded";
  for (size_t i = 1; i < onsets.size(); ++i)
    EXPECT_NEAR(onsets[i] - onsets[i - 1], LateClicks::kClickPeriodMs / 1000.0, 1.0 / 30) << "after click " << i;
}
