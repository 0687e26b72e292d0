// The engine's memory over a long recording and a long pause: a full-screen recording with the
// system sound, through the mode builder as the controller drives it, while a tone plays into the
// sink; then the same recording paused. Every sample prints the resident memory and the heap in use
// (malloc's own count: arenas and mapped blocks), each the least of one-second readings over its
// stretch, and each phase ends with its growth per minute, a line fitted through its samples after
// the first, which holds what the start sets up.
//
//   bench_memory [--record-seconds N] [--pause-seconds N] [--every N] [--canvas WxH] [--busy N]
//   bench_memory --long          an hour's recording, then a pause of 20 minutes, a sample a minute
// By default 40 s of recording and 15 s of pause, a sample for every 5 s, which the regular benchmark
// run affords. --canvas: a smaller canvas than the monitor's, which keeps a long run cheap (the
// screen is still grabbed whole); --busy: busy loops on the two processors the engine then runs on,
// which hold its frames back in bursts, as a busy machine does.
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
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
#include "tests/support/busy_cores.h"
#include "tests/support/cpus.h"
#include "tests/support/tone.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPreviewChannel = 7;
constexpr auto kGiveUp = 60s;
constexpr double kMiB = 1024.0 * 1024.0;

struct Job {
  int recordSeconds = 40;
  int pauseSeconds = 15;
  int everySeconds = 5;
  int canvasWidth = 0;  // 0: the monitor's
  int canvasHeight = 0;
  int busy = 0;  // busy loops on the engine's two processors
};

bool ReadArguments(int argc, char** argv, Job* job) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--long") == 0) {
      job->recordSeconds = 60 * 60;
      job->pauseSeconds = 20 * 60;
      job->everySeconds = 60;
    } else if (hasValue && std::strcmp(argv[i], "--record-seconds") == 0) {
      job->recordSeconds = std::max(1, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--pause-seconds") == 0) {
      job->pauseSeconds = std::max(0, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--every") == 0) {
      job->everySeconds = std::max(1, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--busy") == 0) {
      job->busy = std::max(0, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--canvas") == 0) {
      if (std::sscanf(argv[++i], "%dx%d", &job->canvasWidth, &job->canvasHeight) != 2) return false;
    } else {
      return false;
    }
  }
  return true;
}

struct Sample {
  double minutes = 0;  // since the phase began
  double residentMiB = 0;
  double heapMiB = 0;
};

// The least resident memory and heap in use over one-second samples from now to `until`: what is
// held, without the frames and sound in flight at one moment.
Sample Floor(Clock::time_point phaseStart, Clock::time_point until) {
  Sample s;
  s.residentMiB = s.heapMiB = 1e12;
  do {
    const struct mallinfo2 heap = mallinfo2();
    s.residentMiB = std::min(s.residentMiB, bench::ResidentKiB() / 1024.0);
    s.heapMiB = std::min(s.heapMiB, static_cast<double>(heap.uordblks + heap.hblkhd) / kMiB);
    std::this_thread::sleep_until(std::min(until, Clock::now() + 1s));
  } while (Clock::now() < until);
  s.minutes = std::chrono::duration<double>(Clock::now() - phaseStart).count() / 60;
  return s;
}

// The slope of the least-squares line through the samples after the first, per minute.
double GrowthPerMinute(const std::vector<Sample>& samples, double Sample::*value) {
  if (samples.size() < 3) return 0;
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (size_t i = 1; i < samples.size(); ++i) {
    const double x = samples[i].minutes, y = samples[i].*value;
    n += 1, sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  const double d = n * sxx - sx * sx;
  return d > 0 ? (n * sxy - sx * sy) / d : 0;
}

// A sample for each `every` of the phase's `length`, each printed as it is taken.
std::vector<Sample> Watch(const char* phase, int lengthSeconds, int everySeconds, IRecOutput* output) {
  std::vector<Sample> samples;
  const auto start = Clock::now();
  for (int at = everySeconds; at <= std::max(lengthSeconds, everySeconds); at += everySeconds) {
    samples.push_back(Floor(start, start + std::chrono::seconds(at)));
    const Sample& s = samples.back();
    std::printf("  %-9s %6.2f min | resident %7.1f MiB | heap %7.1f MiB | file %7.1f MiB\n", phase, s.minutes,
                s.residentMiB, s.heapMiB, static_cast<double>(output->GetTotalBytes()) / kMiB);
    std::fflush(stdout);
  }
  return samples;
}

void PrintGrowth(const char* phase, const std::vector<Sample>& samples) {
  if (samples.empty()) return;
  const Sample& first = samples.front();
  const Sample& last = samples.back();
  std::printf("| %-9s | %6.1f | %7.1f -> %7.1f | %+8.2f | %7.1f -> %7.1f | %+8.2f |\n", phase, last.minutes,
              first.residentMiB, last.residentMiB, GrowthPerMinute(samples, &Sample::residentMiB), first.heapMiB,
              last.heapMiB, GrowthPerMinute(samples, &Sample::heapMiB));
}

}  // namespace

int main(int argc, char** argv) {
  Job job;
  if (!ReadArguments(argc, argv, &job)) {
    std::printf("usage: bench_memory [--record-seconds N] [--pause-seconds N] [--every N] [--canvas WxH] [--busy N]\n"
                "       bench_memory --long [--busy N]\n");
    return 2;
  }
  if (!std::getenv("DISPLAY") || !std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) {
    std::printf("bench_memory: skipped (needs the test X and sound servers)\n");
    return 0;
  }
  const fs::path home = fs::temp_directory_path() / ("velmaris-bench-memory-" + std::to_string(getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "data");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  CFileSetting* setting = GetModeHost()->GetSetting();
  setting->outDir = Utf8ToWideStr((home / "videos").string());
  setting->countdownOn = 0;
  setting->microphoneOn = setting->clickSoundOn = 0;
  setting->systemSoundOn = 1;  // the default device: the test sink, the sound server's default

  TonePlayer tone;
  if (job.busy > 0) {
    const cpu_set_t two = LastTwoCpus();
    sched_setaffinity(0, sizeof(two), &two);
  }
  const BusyCores loops(2, (job.busy + 1) / 2);  // both processors alike
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  IRecOutput* output = engine->CreateOutput();
  std::unique_ptr<IModeBuilder> builder(CreateModeBuilder(ModeFullscreen));
  builder->Build(nullptr);
  if (job.canvasWidth > 0) builder->ResizeCanvas(job.canvasWidth, job.canvasHeight);
  builder->GetRecTask()->SetOutputChannel(kPreviewChannel);
  builder->SetRecOutput(output);
  std::printf("bench_memory: a full-screen recording with the system sound%s for %.1f min, then paused for "
              "%.1f min, a sample for every %d s, %d busy loops\n",
              job.canvasWidth > 0 ? (" on a " + std::to_string(job.canvasWidth) + "x" +
                                     std::to_string(job.canvasHeight) + " canvas").c_str()
                                  : "",
              job.recordSeconds / 60.0, job.pauseSeconds / 60.0, job.everySeconds, job.busy);
  std::fflush(stdout);
  int status = 0;
  const auto key = Clock::now();
  bool recording = builder->StartStop(1) == 1;
  while (recording && output->GetTotalBytes() == 0) {
    if (Clock::now() - key > kGiveUp) recording = false;
    std::this_thread::sleep_for(10ms);
  }
  if (!recording) {
    std::printf("bench_memory: the recording did not start\n");
    status = 1;
  } else {
    const std::vector<Sample> recorded = Watch("recording", job.recordSeconds, job.everySeconds, output);
    builder->Pause(1);
    const std::vector<Sample> paused =
        job.pauseSeconds > 0 ? Watch("paused", job.pauseSeconds, job.everySeconds, output) : std::vector<Sample>{};
    builder->Pause(0);
    if (builder->StartStop(0) != kModeDone) status = 1;
    const auto stopped = Clock::now();
    while (output->HasState(IRecOutput::kStateActive) || output->HasState(IRecOutput::kStateStopping)) {
      if (Clock::now() - stopped > kGiveUp) break;
      std::this_thread::sleep_for(10ms);
    }
    std::printf("| phase     | min    | resident MiB        | MiB/min  | heap MiB            | MiB/min  |\n");
    PrintGrowth("recording", recorded);
    PrintGrowth("paused", paused);
    std::printf("(each sample the least of one-second readings over its stretch; MiB/min: the slope of a line through the\n"
                " phase's samples after its first)\n");
  }
  engine->DestroyOutput(&output);
  builder.reset();
  engine->Uninit();
  CObsEngine::DeleteInstance();
  fs::remove_all(home);
  return status;
}
