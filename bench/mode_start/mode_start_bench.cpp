// How long a full-screen recording takes to get going and to end, through the mode builder as the
// controller drives it: Build and start until the first bytes are written, and stop until the
// output announces the finished file ("ffdeactive"). Median of five runs, on a 1920x1080 monitor.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/CFileSetting.h"
#include "bench/support/bench_measure.h"
#include "engine/output/IRecOutput.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/task/IRecTask.h"
#include "foundation/text/text_convert.h"
#include "modes/builders/IModeBuilder.h"
#include "modes/builders/IModeHost.h"
#include "modes/builders/mode_results.h"
#include "modes/factory/CreateModeBuilder.h"

namespace {

constexpr int kRuns = 5;
constexpr int kPreviewChannel = 7;
constexpr auto kRecordLength = std::chrono::seconds(1);
constexpr auto kGiveUp = std::chrono::seconds(120);

// Notes when the output announced its finished file.
class FinishRecall : public IRecOutputRecall {
 public:
  void OnStarting(IRecOutput*) override {}
  void OnStart(IRecOutput*) override {}
  void OnPause(IRecOutput*) override {}
  void OnUnpause(IRecOutput*) override {}
  void OnStopping(IRecOutput*) override {}
  void OnStop(IRecOutput*) override {}
  void OnFileFinished(const std::string&, IRecOutput*) override {
    std::lock_guard lock(mutex_);
    finished_ = true;
    done_.notify_all();
  }
  void OnDeactivate(IRecOutput*) override {}
  void OnSegmentFinished(const std::string&, IRecOutput*) override {}

  bool Wait() {
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, kGiveUp, [this] { return finished_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
};

struct Run {
  double startMs = -1;
  double stopMs = -1;
  const char* fault = nullptr;  // why the run did not record, for the report
};

Run OneRun() {
  Run run;
  CObsEngine* engine = CObsEngine::GetInstance();
  FinishRecall recall;
  IRecOutput* output = engine->CreateOutput();
  output->recall = &recall;

  const auto t0 = std::chrono::steady_clock::now();
  std::unique_ptr<IModeBuilder> builder(CreateModeBuilder(ModeFullscreen));
  builder->Build(nullptr);
  builder->GetRecTask()->SetOutputChannel(kPreviewChannel);
  builder->SetRecOutput(output);
  if (builder->StartStop(1) == 1) {
    while (output->GetTotalBytes() == 0 && std::chrono::steady_clock::now() - t0 < kGiveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (output->GetTotalBytes() > 0) run.startMs = bench::MsSince(t0);
    else run.fault = "nothing was written";
  } else {
    run.fault = "the start was refused";
  }
  std::this_thread::sleep_for(kRecordLength);
  const auto t1 = std::chrono::steady_clock::now();
  if (builder->StartStop(0) != kModeDone) {
    if (!run.fault) run.fault = "the stop was refused";
  } else if (!recall.Wait()) {
    if (!run.fault) run.fault = "the finished file was never announced";
  } else {
    run.stopMs = bench::MsSince(t1);
  }
  engine->DestroyOutput(&output);
  builder.reset();
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_mode_start: skipped (needs an X display)\n");
    return 0;
  }
  // The settings and the recordings stay in a folder of their own, never the user's.
  // One of this run's own: two runs side by side must not share settings or recordings.
  const std::filesystem::path home =
      std::filesystem::temp_directory_path() / ("velmaris-bench-mode-start-" + std::to_string(getpid()));
  std::filesystem::remove_all(home);
  std::filesystem::create_directories(home / "data");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  CFileSetting* setting = GetModeHost()->GetSetting();
  setting->outDir = Utf8ToWideStr((home / "videos").string());
  setting->countdownOn = 0;
  setting->microphoneOn = setting->systemSoundOn = setting->clickSoundOn = 0;

  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  std::vector<double> starts, stops;
  for (int i = 0; i < kRuns; ++i) {
    const Run run = OneRun();
    if (run.fault) {
      std::printf("bench_mode_start: run %d did not record: %s\n", i + 1, run.fault);
      engine->Uninit();
      return 1;
    }
    starts.push_back(run.startMs);
    stops.push_back(run.stopMs);
  }
  engine->Uninit();
  CObsEngine::DeleteInstance();
  std::printf("bench_mode_start: full screen 1920x1080, median of %d runs\n", kRuns);
  std::printf("  build + start to first bytes written: %.0f ms\n", Median(starts));
  std::printf("  stop to the finished file (ffdeactive): %.0f ms\n", Median(stops));
  std::filesystem::remove_all(home);
  return 0;
}
