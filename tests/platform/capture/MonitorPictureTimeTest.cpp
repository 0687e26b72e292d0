// The monitor capture's picture keeps its place in time: each frame shows the screen as it was
// by that frame's time, even when a busy machine renders the frame late.
#include <gtest/gtest.h>
#include <obs.h>
#include <util/platform.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/capture_demand.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/ShownScene.h"
#include "tests/platform/capture/render_stall.h"

using namespace std::chrono_literals;

namespace {

constexpr int kMonitorWidth = 1920;
constexpr int kMonitorHeight = 1080;
constexpr std::uint32_t kDark = 0x202020;
constexpr std::uint32_t kLight = 0xE0E0E0;
constexpr std::uint8_t kMidLuma = 128;

// The frames libobs hands its raw video outputs (NV12, as the engine sets the canvas up): each
// one's time and whether its centre is light.
class FrameLog {
 public:
  struct Frame {
    std::uint64_t timestamp;
    bool light;
  };

  FrameLog() { obs_add_raw_video_callback(nullptr, &FrameLog::Take, this); }
  ~FrameLog() { obs_remove_raw_video_callback(&FrameLog::Take, this); }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Whether a frame of that lightness came within `limit`.
  bool WaitFor(bool light, std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, limit, [&] {
      for (const Frame& f : frames_)
        if (f.light == light) return true;
      return false;
    });
  }

  std::vector<Frame> Frames() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }

 private:
  static void Take(void* param, video_data* frame) {
    auto* self = static_cast<FrameLog*>(param);
    const video_output_info* info = video_output_get_info(obs_get_video());
    const std::uint8_t luma = frame->data[0][(info->height / 2) * frame->linesize[0] + info->width / 2];
    std::lock_guard<std::mutex> lock(self->mutex_);
    self->frames_.push_back({frame->timestamp, luma > kMidLuma});
    self->arrived_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Frame> frames_;  // guarded by mutex_
};

class RecordingPace {
 public:
  RecordingPace() { capture_demand::AddRecording(); }
  ~RecordingPace() { capture_demand::RemoveRecording(); }
  RecordingPace(const RecordingPace&) = delete;
  RecordingPace& operator=(const RecordingPace&) = delete;
};

class MonitorPictureTime : public EngineOnTestDisplay {
 protected:
  void TearDown() override {
    if (src_) CObsEngine::GetInstance()->DestroySource(&src_);
    EngineOnTestDisplay::TearDown();
  }

  IRecSrc* src_ = nullptr;
};

// libobs renders a frame late, all at once with the frames it missed meanwhile, while the screen
// changes: that frame and its copies still show the screen as it was by the frame's time, not the
// picture grabbed meanwhile, which would put the change ahead of its sound.
TEST_F(MonitorPictureTime, AFrameRenderedLateShowsTheScreenOfItsOwnTime) {
  ScreenPainter painter;
  painter.Fill(0, 0, kMonitorWidth, kMonitorHeight, kDark);
  src_ = CObsEngine::GetInstance()->CreateSource(RecSrcMonitor);
  ASSERT_NE(src_, nullptr);
  RenderStall stall;
  ShownScene scene(src_);
  RecordingPace recording;
  FrameLog frames;
  ASSERT_TRUE(frames.WaitFor(false, 30s));

  stall.Next(800ms);
  std::this_thread::sleep_for(200ms);  // the stall has begun: the screen changes within it
  const std::uint64_t painted = os_gettime_ns();
  painter.Fill(0, 0, kMonitorWidth, kMonitorHeight, kLight);
  ASSERT_TRUE(frames.WaitFor(true, 30s));

  // A grab under way as the paint came may have its time a little before it.
  const std::uint64_t before = painted - obs_get_frame_interval_ns();
  for (const FrameLog::Frame& f : frames.Frames()) {
    if (f.timestamp < before) {
      EXPECT_FALSE(f.light) << "a frame " << (before - f.timestamp) / 1000000 << " ms before the change shows it";
    }
  }
}

}  // namespace
