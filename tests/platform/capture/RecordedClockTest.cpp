// A recording of the monitor with a clock drawn on the screen, read back frame by frame: no frame
// shows an older screen than the frame before it, and the first frame shows the screen, on a quiet
// machine and with busy loops on the two processors the recording runs on.
#include <gtest/gtest.h>

#include <obs.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/capture_fixture/ShownScene.h"
#include "tests/support/busy_cores.h"
#include "tests/support/clock_frames.h"
#include "tests/support/cpus.h"
#include "tests/support/screen_clock.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The monitor's top left quarter at its own size, the clock within it: the whole monitor is
// grabbed and uploaded as in a full-screen recording, and only a quarter of it is encoded.
constexpr int kClockCanvasWidth = 960;
constexpr int kClockCanvasHeight = 540;
constexpr int kProcessors = 2;

struct Load {
  const char* name;
  int loopsPerProcessor;
  std::chrono::milliseconds length;
};

void PrintTo(const Load& load, std::ostream* out) { *out << load.name; }

class RecordedClock : public EngineOnTestDisplay, public ::testing::WithParamInterface<Load> {
 protected:
  void SetUp() override {
    // The engine's threads, started from here on, share the two processors with the busy loops.
    CPU_ZERO(&processors_);
    sched_getaffinity(0, sizeof(processors_), &processors_);
    const cpu_set_t two = LastTwoCpus();
    sched_setaffinity(0, sizeof(two), &two);
    StartEngine(kClockCanvasWidth, kClockCanvasHeight);
    if (IsSkipped() || HasFatalFailure()) return;
    char pattern[] = "/tmp/velmaris-clock-XXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override {
    if (!dir_.empty()) {
      EngineOnTestDisplay::TearDown();
      fs::remove_all(dir_);
    }
    sched_setaffinity(0, sizeof(processors_), &processors_);
  }

  // Records the monitor for `length`, started as soon as its source is shown with no preview
  // looking: no picture is kept before the start, whose first frame waits for the first grab.
  // The file's name.
  std::string RecordMonitor(std::chrono::milliseconds length) {
    const std::string path = dir_ + "/clock.mkv";
    IRecSrc* src = CObsEngine::GetInstance()->CreateSource(RecSrcMonitor);
    EXPECT_NE(src, nullptr);
    if (!src) return path;
    {
      ShownScene scene(src);
      scene.StopLooking();
      ObsDataRef s(obs_data_create());
      obs_data_set_string(s.get(), kOutKeyUrl, path.c_str());
      obs_data_set_string(s.get(), kOutKeyFormatName, "mkv");
      obs_data_set_int(s.get(), kOutKeyGopSize, 300);
      obs_data_set_string(s.get(), kOutKeyVideoEncodeMode, "vbr");
      obs_data_set_int(s.get(), kOutKeyVideoQmin, 20);
      obs_data_set_int(s.get(), kOutKeyVideoQmax, 30);
      obs_data_set_bool(s.get(), kOutKeyNeedAudio, false);
      ObsOutputRef output(obs_output_create(kFfmpegOutputId, "clock output", s.get(), nullptr));
      obs_output_set_mixers(output.get(), 1);
      std::atomic<bool> finished{false};
      const auto onFinished = [](void* param, calldata_t*) { static_cast<std::atomic<bool>*>(param)->store(true); };
      signal_handler_t* handler = obs_output_get_signal_handler(output.get());
      signal_handler_connect(handler, kSignalFileFinished, onFinished, &finished);
      EXPECT_TRUE(obs_output_start(output.get())) << obs_output_get_last_error(output.get());
      std::this_thread::sleep_for(length);
      obs_output_stop(output.get());
      const auto deadline = std::chrono::steady_clock::now() + 60s;
      while (!finished && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(20ms);
      signal_handler_disconnect(handler, kSignalFileFinished, onFinished, &finished);
      EXPECT_TRUE(finished) << "the recording was not finished";
    }
    CObsEngine::GetInstance()->DestroySource(&src);
    return path;
  }

  cpu_set_t processors_{};
  std::string dir_;
};

TEST_P(RecordedClock, NoFrameShowsAnOlderScreenThanTheOneBeforeItAndTheFirstShowsTheScreen) {
  ScreenClock clock;
  ASSERT_TRUE(clock.WaitDrawn(10s));
  std::string path;
  {
    const BusyCores load(kProcessors, GetParam().loopsPerProcessor);
    ASSERT_TRUE(load.Ready()) << "no two processors to load";
    path = RecordMonitor(GetParam().length);
  }
  const std::vector<ClockFrame> frames = ReadClockFrames(path);
  ASSERT_FALSE(frames.empty()) << path;
  EXPECT_TRUE(frames.front().read) << "the first frame does not show the screen";
  int unread = 0, older = 0;
  double furthestBackMs = 0;
  const ClockFrame* before = nullptr;  // the last frame read
  for (const ClockFrame& f : frames) {
    if (!f.read) {
      ++unread;
      continue;
    }
    if (before && f.shownMs < before->shownMs) {
      ++older;
      furthestBackMs = std::max(furthestBackMs, before->shownMs - f.shownMs);
      ADD_FAILURE() << "the frame at " << f.fileMs << " ms shows the screen of " << before->shownMs - f.shownMs
                    << " ms before the frame before it";
    }
    before = &f;
  }
  std::printf("%s: %zu frames, %d older than the one before them (up to %.0f ms back), %d without the clock\n",
              GetParam().name, frames.size(), older, furthestBackMs, unread);
  EXPECT_EQ(unread, 0) << "frames without the screen";
}

INSTANTIATE_TEST_SUITE_P(Loads, RecordedClock,
                         ::testing::Values(Load{"Quiet", 0, 3000ms}, Load{"ThreeBusyLoopsAProcessor", 3, 6000ms}),
                         [](const ::testing::TestParamInfo<Load>& info) { return std::string(info.param.name); });

}  // namespace
