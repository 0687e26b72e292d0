// A video source's update runs on libobs's video thread, reading the source's live settings; a
// change of those settings from another thread must wait until that read is over.
#include <gtest/gtest.h>

#include <obs.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "platform/capture/obs_refs.h"
#include "platform/capture/source_info.h"
#include "platform/capture/source_settings_lock.h"
#include "tests/engine/capture_fixture/EngineOnTestDisplay.h"

using namespace std::chrono_literals;

namespace {

constexpr char kProbeId[] = "velmaris_test_update_probe";
constexpr char kKeyRound[] = "round";
// Long enough that a change returning meanwhile is seen, short enough to keep the test quick.
constexpr auto kOverlapWindow = 300ms;
constexpr auto kEventLimit = 10s;

// What the probe's update on the video thread saw, and when the test thread's change returned.
struct Timeline {
  std::mutex mutex;
  std::condition_variable changed;
  std::thread::id testThread;
  bool armed = false;
  bool entered = false;
  bool changeStarted = false;
  bool changeReturned = false;
  bool verdictGiven = false;
  bool changeReturnedDuringRead = false;

  // Arms the probe for the next update away from `test`.
  void Arm(std::thread::id test) {
    std::lock_guard lock(mutex);
    testThread = test;
    armed = true;
    entered = changeStarted = changeReturned = verdictGiven = changeReturnedDuringRead = false;
  }
  // The probe's update, once, away from the test thread: it says it entered, then looks whether a
  // change started meanwhile returns while it is still reading.
  void OnUpdate() {
    std::unique_lock lock(mutex);
    if (!armed || std::this_thread::get_id() == testThread) return;
    armed = false;
    entered = true;
    changed.notify_all();
    changed.wait_for(lock, kEventLimit, [this] { return changeStarted; });
    changeReturnedDuringRead = changed.wait_for(lock, kOverlapWindow, [this] { return changeReturned; });
    verdictGiven = true;
    changed.notify_all();
  }
  bool WaitUntil(bool Timeline::*flag) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kEventLimit, [&] { return this->*flag; });
  }
  void Set(bool Timeline::*flag) {
    std::lock_guard lock(mutex);
    this->*flag = true;
    changed.notify_all();
  }
};

Timeline g_timeline;

class UpdateProbe {
 public:
  static constexpr char kName[] = "update probe";
  UpdateProbe(obs_source_t*, obs_data_t*) {}
  void Update(obs_data_t* settings) {
    obs_data_get_int(settings, kKeyRound);
    g_timeline.OnUpdate();
  }
  static void Defaults(obs_data_t*) {}
  static obs_properties_t* Properties() { return obs_properties_create(); }
  std::uint32_t Width() { return 1; }
  std::uint32_t Height() { return 1; }
  void Render() {}
};

ObsDataRef Round(int round) {
  ObsDataRef data(obs_data_create());
  obs_data_set_int(data.get(), kKeyRound, round);
  return data;
}

class SourceSettingsLockTest : public EngineOnTestDisplay {};

TEST_F(SourceSettingsLockTest, AChangeWaitsWhileTheVideoThreadReadsTheSettings) {
  if (IsSkipped()) return;
  static const obs_source_info info = MakeSourceInfo<UpdateProbe>(kProbeId, OBS_SOURCE_VIDEO);
  obs_register_source(&info);
  ObsSourceRef source(obs_source_create_private(kProbeId, "update probe", nullptr));
  ASSERT_TRUE(source);
  g_timeline.Arm(std::this_thread::get_id());

  UpdateObsSource(source.get(), Round(1).get());
  ASSERT_TRUE(g_timeline.WaitUntil(&Timeline::entered)) << "the video thread never ran the update";
  g_timeline.Set(&Timeline::changeStarted);
  UpdateObsSource(source.get(), Round(2).get());
  g_timeline.Set(&Timeline::changeReturned);

  ASSERT_TRUE(g_timeline.WaitUntil(&Timeline::verdictGiven));
  std::lock_guard lock(g_timeline.mutex);
  EXPECT_FALSE(g_timeline.changeReturnedDuringRead) << "the settings changed under the video thread's read";
}

}  // namespace
