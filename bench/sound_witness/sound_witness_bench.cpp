// Records the system sound and a small screen through the engine and the recording output while a
// tone plays into the sink, a witness records the sink's monitor beside it, and busy loops keep the
// engine's two processors loaded. Prints every stretch where the file is silent while the witness
// heard sound: sound the engine dropped (libobs raising its sound buffering left such holes).
//
//   bench_sound_witness [--seconds N] [--busy N] [--hold-back MS]
// --seconds: the recording's length (30 by default, which the regular benchmark run affords);
// --busy: the busy loops (4 by default, 0 for a machine at rest, 8 for a heavy load); --hold-back:
// libobs holds sound back this long in place of the program's own hold-back.
#include <obs.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/sound_witness/silence_holes.h"
#include "bench/sound_witness/sink_witness.h"
#include "bench/sound_witness/stepped_tone.h"
#include "bench/support/engine_run.h"
#include "bench/support/mp4_output.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/support/busy_cores.h"
#include "tests/support/cpus.h"
#include "tests/support/media_check.h"

namespace {

constexpr int kFps = 30;
constexpr int kWidth = 320;
constexpr int kHeight = 180;

struct Job {
  int seconds = 30;
  int busy = 4;
  int holdBackMs = 0;
};

bool ReadArguments(int argc, char** argv, Job* job) {
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (hasValue && std::strcmp(argv[i], "--seconds") == 0) {
      job->seconds = std::max(5, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--busy") == 0) {
      job->busy = std::max(0, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--hold-back") == 0) {
      job->holdBackMs = std::max(0, std::atoi(argv[++i]));
    } else {
      return false;
    }
  }
  return true;
}

// The engine's recording of a small screen and the system sound, `seconds` long; how long after
// the stop the file was finished, in `stopMs`.
bool Record(const Job& job, const std::string& path, double* stopMs) {
  CObsEngine* engine = bench::StartEngine(kWidth, kHeight, kFps, job.holdBackMs);
  bool ok = false;
  {
    ObsSceneRef scene(obs_scene_create("bench scene"));
    IRecSrc* screen = engine->CreateSource(RecSrcMonitor);
    {
      ObsSourceRef source(screen->GetObsSrc()->GetSource());
      obs_scene_add(scene.get(), source.get());
    }
    obs_set_output_source(0, obs_scene_get_source(scene.get()));
    const ObsSourceRef sound = bench::RecordSystemSound("bench sound");

    bench::FinishWait finish;
    ObsOutputRef output = bench::MakeMp4Output(path, kFps, finish);
    if (!obs_output_start(output.get())) {
      std::printf("  engine: the output did not start: %s\n", obs_output_get_last_error(output.get()));
    } else {
      std::this_thread::sleep_for(std::chrono::seconds(job.seconds));
      const auto stop = std::chrono::steady_clock::now();
      obs_output_stop(output.get());
      ok = finish.Wait();
      *stopMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stop).count();
    }
    signal_handler_disconnect(obs_output_get_signal_handler(output.get()), kSignalFileFinished,
                              bench::FinishWait::OnFinished, &finish);
    output.reset();
    obs_set_output_source(1, nullptr);
    obs_set_output_source(0, nullptr);
    scene.reset();
    engine->DestroySource(&screen);
  }
  engine->Uninit();
  CObsEngine::DeleteInstance();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Job job;
  if (!ReadArguments(argc, argv, &job)) {
    std::printf("usage: bench_sound_witness [--seconds N] [--busy N] [--hold-back MS]\n");
    return 2;
  }
  if (!std::getenv("DISPLAY") || !std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) {
    std::printf("bench_sound_witness: skipped (needs the test X server and sound server)\n");
    return 0;
  }
  // The engine and the busy loops share two processors; the tone and the witness run beside them.
  const cpu_set_t two = LastTwoCpus();
  sched_setaffinity(0, sizeof(two), &two);
  std::string pattern = (std::filesystem::temp_directory_path() / "velmaris-bench-sound-witness-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path dir = pattern;
  const std::string path = (dir / "engine.mp4").string();
  bool recorded = false;
  bool realTime = false;
  double stopMs = 0;
  std::vector<float> heard;
  {
    SteppedTone tone;
    SinkWitness witness;
    {
      const BusyCores loops(2, (job.busy + 1) / 2);  // both processors alike
      recorded = Record(job, path, &stopMs);
    }
    heard = witness.Stop();
    realTime = tone.RealTime();
  }
  const MediaCheck m = CheckMedia(path);
  std::filesystem::remove_all(dir);
  std::printf("bench_sound_witness: %d s of a stepped tone recorded with a %dx%d screen, %d busy loops on the same "
              "two processors, libobs sound hold-back %s\n",
              job.seconds, kWidth, kHeight, job.busy,
              job.holdBackMs ? (std::to_string(job.holdBackMs) + " ms").c_str() : "the program's");
  if (!recorded || m.firstChannel.empty()) {
    std::printf("bench_sound_witness: the engine's recording did not finish or holds no sound\n");
    return 1;
  }
  const HoleReport r = FindSilenceHoles(m.firstChannel, m.audioRate, heard, SinkWitness::kRate);
  if (!r.lined) {
    std::printf("bench_sound_witness: the witness does not cover the recording (%.1f s heard, %.1f s recorded)\n",
                static_cast<double>(heard.size()) / SinkWitness::kRate, m.audioSeconds);
    return 1;
  }
  double total = 0, longest = 0;
  for (const SilenceHole& h : r.holes) total += h.ms, longest = std::max(longest, h.ms);
  std::printf("| sound s | compared s | witness silent ms | holes | hole ms in all | longest hole ms | stop to file ms |\n");
  std::printf("| %7.1f | %10.1f | %17.0f | %5zu | %14.0f | %15.0f | %15.0f |\n", m.audioSeconds, r.comparedSeconds,
              r.witnessSilentMs, r.holes.size(), total, longest, stopMs);
  std::printf("(holes: stretches of %d ms windows silent in the file where the witness heard the tone, the file's "
              "first and last %d ms left out)\n",
              kWindowMs, kEdgeMs);
  if (!r.holes.empty()) {
    std::printf("holes (at s in the file: ms):");
    for (const SilenceHole& h : r.holes) std::printf(" %.2f: %.0f", h.atSeconds, h.ms);
    std::printf("\n");
  }
  if (!realTime) std::printf("(the tone and the witness ran at normal priority: the busy loops hold them up too)\n");
  return r.holes.empty() ? 0 : 1;
}
