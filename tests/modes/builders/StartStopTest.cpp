// The start and stop of a recording as the host sees them: the order of requests, the countdown
// and what happens in its loop, the sound sources a start adds and a stop removes, and pauses.
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "engine/singleton/CObsEngine.h"
#include "engine/sources/IRecSrcMonitor.h"
#include "engine/sources/RecSrcType.h"
#include "engine/task/IRecTask.h"
#include "platform/capture/capture_demand.h"
#include "platform/capture/x11_extension_lock.h"
#include "modes/builders/CModeBuilderFullscreen.h"
#include "modes/builders/CModeBuilderVoice.h"
#include "modes/builders/task_sources.h"
#include "tests/engine/capture_fixture/ScreenPainter.h"
#include "tests/engine/capture_fixture/rendered_pixels.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/modes/builders/builder_fixture.h"
#include "tests/support/frame_colours.h"
#include "tests/support/media_check.h"

namespace {

using namespace std::chrono_literals;
using Requests = std::vector<std::string>;

class StartStop : public BuilderOnEngine {
 protected:
  // Which sound kinds (6 microphone, 7 system, 8 click) the scene holds.
  static std::vector<int> SoundKinds(IRecTask* task) {
    std::vector<int> kinds;
    for (int kind : {RecSrcADevIn, RecSrcADevOut, RecSrcClickSound})
      if (!task->GetSourcesByType(kind).empty()) kinds.push_back(kind);
    return kinds;
  }
};

TEST_F(StartStop, RequestsInOrderWithTheCountdownOnTheScenesMonitor) {
  CFileSetting& s = Setting();
  s.countdownOn = 1;
  s.microphoneOn = s.systemSoundOn = s.clickSoundOn = 1;
  CModeBuilderFullscreen builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  GetTaskMonitorSource(builder.GetRecTask())->SetMonitor(1);
  int secondStart = -1;
  host_.duringCountDown = [&] { secondStart = builder.StartStop(1); };

  std::vector<int> soundWhileRecording;
  Requests atStart;
  const std::string file = Record(builder, 0ms, [&](IRecOutput*) {
    atStart = host_.Requests();
    host_.Clear();
    soundWhileRecording = SoundKinds(builder.GetRecTask());
  });
  EXPECT_EQ(atStart, (Requests{"SetRecallConfig", "ShowFlow(1,1)", "ApplyAudioDeviceSetting(6)",
                               "ApplyAudioDeviceSetting(7)", "ApplyAudioDeviceSetting(8)", "RunCountDown(0,1)"}));
  // A start while the countdown runs finds the output already starting.
  EXPECT_EQ(secondStart, 1);
  EXPECT_EQ(soundWhileRecording, (std::vector<int>{6, 7, 8}));
  EXPECT_EQ(host_.Requests(), Requests{"ShowFlow(0,0)"});
  EXPECT_TRUE(SoundKinds(builder.GetRecTask()).empty());
  EXPECT_FALSE(file.empty());

  // The next start adds back only what the settings enable now.
  s.countdownOn = 0;
  s.microphoneOn = s.clickSoundOn = 0;
  Record(builder, 0ms, [&](IRecOutput*) { soundWhileRecording = SoundKinds(builder.GetRecTask()); });
  EXPECT_EQ(soundWhileRecording, std::vector<int>{7});
}

TEST_F(StartStop, StopDuringTheCountdownUndoesTheStartAndALaterStartRecords) {
  Setting().countdownOn = 1;
  Setting().systemSoundOn = 1;
  CModeBuilderVoice builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  builder.GetRecTask()->SetOutputChannel(kPreviewChannel);
  IRecOutput* output = CObsEngine::GetInstance()->CreateOutput();
  int stopResult = 0;
  host_.duringCountDown = [&] { stopResult = builder.StartStop(0); };
  builder.SetRecOutput(output);
  EXPECT_EQ(builder.StartStop(1), 0);
  EXPECT_EQ(stopResult, 102);
  EXPECT_EQ(host_.Requests().back(), "ShowFlow(0,0)");
  EXPECT_EQ(builder.GetRecOutput(), nullptr);
  EXPECT_FALSE(output->HasState(IRecOutput::kStateStarting));
  EXPECT_FALSE(output->HasState(IRecOutput::kStateActive));
  EXPECT_TRUE(SoundKinds(builder.GetRecTask()).empty());
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(OutputFiles().empty());
  CObsEngine::GetInstance()->DestroyOutput(&output);

  host_.duringCountDown = nullptr;
  const std::string file = Record(builder, 1000ms);
  ASSERT_FALSE(file.empty());
  EXPECT_GT(CheckMedia(file).duration, 0.7);
}

// The record bar's clock may ask for the stop at the limit just as the output reaches it by
// itself: an output that ended while the stop tidied the windows is not stopped again (which
// would tell the person that no recording had started).
TEST_F(StartStop, AStopThatMeetsAnOutputEndedByItsLimitAsksNoStopOfIt) {
  Setting().autoStopOn = 1;
  Setting().autoStopKind = 1;  // by time
  Setting().autoStopTime = 1000;
  CModeBuilderFullscreen builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  const std::string file = Record(builder, 0ms, [&](IRecOutput* output) {
    host_.duringShowFlow = [output](int show) {
      if (!show) {
        EXPECT_TRUE(Eventually([output] { return !output->HasState(IRecOutput::kStateActive); }));
      }
    };
  });
  host_.duringShowFlow = nullptr;
  EXPECT_FALSE(file.empty());
  EXPECT_TRUE(boxes_.Boxes().empty()) << boxes_.Boxes().front().text;
}

TEST_F(StartStop, PausedSecondIsLeftOutOfTheFile) {
  // Pictures, not sound: a sound source may join late on a busy machine, which would shorten the
  // file for a reason that has nothing to do with pausing.
  CModeBuilderFullscreen builder;
  ASSERT_EQ(builder.Build(nullptr), 1);
  using Clock = std::chrono::steady_clock;
  Clock::time_point pausing, paused, resuming, resumed;
  const std::string file = Record(builder, 0ms, [&](IRecOutput* output) {
    std::this_thread::sleep_for(1000ms);
    pausing = Clock::now();
    EXPECT_EQ(builder.Pause(1), 1);
    paused = Clock::now();
    EXPECT_TRUE(output->HasState(IRecOutput::kStatePaused));
    std::this_thread::sleep_for(1000ms);
    resuming = Clock::now();
    EXPECT_EQ(builder.Pause(0), 1);
    resumed = Clock::now();
    EXPECT_FALSE(output->HasState(IRecOutput::kStatePaused));
    std::this_thread::sleep_for(1000ms);
  });
  ASSERT_FALSE(file.empty());
  // What ran before and after the pause; an unpaused file would last a second longer.
  const RecordedSpan withoutPause{lastSpan_.shortest - SecondsBetween(pausing, resumed),
                                  lastSpan_.longest - SecondsBetween(paused, resuming)};
  EXPECT_TRUE(withoutPause.Holds(CheckMedia(file).duration));
}

// A screen capture whose first picture of a recording comes late (held up here by the lock its
// grabs take, as a busy machine holds it up): the file opens on that picture, never on frames
// without it nor on the screen from before. The capture either rests, its old picture still
// standing, or starts only as the recording's scene is shown.
TEST_F(StartStop, ALateFirstPictureStartsTheFile) {
  constexpr std::uint32_t kBefore = 0x2266DD, kScreen = 0x3C9A5A;
  for (const bool atRest : {true, false}) {
    SCOPED_TRACE(atRest ? "a capture at rest" : "a capture starting with the recording");
    ScreenPainter painter;
    painter.Fill(0, 0, 3840, 1080, kBefore);
    CModeBuilderFullscreen builder;
    ASSERT_EQ(builder.Build(nullptr), 1);
    if (atRest) {  // a preview's look brings the capture up, then it rests
      builder.GetRecTask()->SetOutputChannel(kPreviewChannel);
      IRecSrcMonitor* monitor = GetTaskMonitorSource(builder.GetRecTask());
      ASSERT_NE(monitor, nullptr);
      capture_demand::AddViewer();
      const bool grabbed = Eventually([&] { return monitor->GetGrabCount() > 0; });
      capture_demand::RemoveViewer();
      ASSERT_TRUE(grabbed);
    }
    painter.Fill(0, 0, 3840, 1080, kScreen);
    std::promise<void> locked;
    std::thread holder([&] {
      std::lock_guard<std::mutex> lock(X11ExtensionLock());
      locked.set_value();
      std::this_thread::sleep_for(1500ms);
    });
    locked.get_future().wait();
    const std::string file = Record(builder, 2000ms);
    holder.join();
    ASSERT_FALSE(file.empty());
    const MediaCheck media = CheckMedia(file);
    const auto frames = FrameColours(file, {{media.width / 2, media.height / 2}});
    ASSERT_FALSE(frames.empty());
    size_t without = 0;
    while (without < frames.size() && !NearColor(frames[without][0], kScreen, 24)) ++without;
    EXPECT_EQ(without, 0u) << "frames before the first picture, of " << frames.size();
    EXPECT_TRUE(lastSpan_.Holds(media.duration));
  }
}

}  // namespace
