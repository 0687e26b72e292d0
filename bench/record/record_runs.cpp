#include "bench/record/record_runs.h"

#include <obs.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/support/bench_measure.h"
#include "bench/support/mp4_output.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/support/media_check.h"

extern char** environ;

namespace {

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double PeakMiB(const rusage& usage) { return static_cast<double>(usage.ru_maxrss) / 1024.0; }

// Starts `output` and waits until libobs hands it its first frame; the milliseconds that took,
// or -1 when it did not start.
double StartAndWaitForFirstFrame(obs_output_t* output) {
  const auto t0 = std::chrono::steady_clock::now();
  if (!obs_output_start(output)) {
    std::printf("  engine: the output did not start: %s\n", obs_output_get_last_error(output));
    return -1;
  }
  while (obs_output_get_total_frames(output) == 0 && obs_output_active(output) &&
         std::chrono::steady_clock::now() - t0 < std::chrono::seconds(30))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return bench::MsSince(t0);
}

}  // namespace

RecordFigures RecordWithEngine(const RecordJob& job, const std::string& path) {
  g_defaultCoreVideoParam = CoreVideoParam{};
  g_defaultCoreVideoParam.width = job.width;
  g_defaultCoreVideoParam.height = job.height;
  g_defaultCoreVideoParam.fpsNum = job.fps;
  CObsEngine* engine = CObsEngine::GetInstance();
  engine->Init();
  ObsSceneRef scene(obs_scene_create("bench scene"));
  IRecSrc* src = engine->CreateSource(RecSrcMonitor);
  {
    ObsSourceRef source(src->GetObsSrc()->GetSource());
    obs_scene_add(scene.get(), source.get());
  }
  obs_set_output_source(0, obs_scene_get_source(scene.get()));

  bench::FinishWait finish;
  ObsOutputRef output = bench::MakeMp4Output(path, job.fps, finish);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // let the capture settle

  RecordFigures f;
  video_t* video = obs_get_video();
  const long long lagged0 = obs_get_lagged_frames();
  const long long skipped0 = video_output_get_skipped_frames(video);
  const double cpu0 = ProcessCpuSeconds();
  f.startMs = StartAndWaitForFirstFrame(output.get());
  if (f.startMs >= 0) {
    std::this_thread::sleep_for(std::chrono::seconds(job.seconds));
    const auto stopped = std::chrono::steady_clock::now();
    obs_output_stop(output.get());
    f.stopMs = finish.Wait() ? bench::MsSince(stopped) : -1;
  }
  f.cpuSeconds = ProcessCpuSeconds() - cpu0;
  f.lagged = obs_get_lagged_frames() - lagged0;
  f.skipped = video_output_get_skipped_frames(video) - skipped0 + obs_output_get_frames_dropped(output.get());
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  f.peakMiB = PeakMiB(usage);

  signal_handler_disconnect(obs_output_get_signal_handler(output.get()), kSignalFileFinished,
                            bench::FinishWait::OnFinished, &finish);
  output.reset();
  obs_set_output_source(0, nullptr);
  scene.reset();
  engine->DestroySource(&src);
  engine->Uninit();
  CObsEngine::DeleteInstance();
  return f;
}

RecordFigures RecordWithFfmpeg(const RecordJob& job, const std::string& path) {
  const std::string input = std::string(std::getenv("DISPLAY")) + "+0,0";
  const std::string size = std::to_string(job.width) + "x" + std::to_string(job.height);
  std::vector<std::string> args = {"ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-framerate",
                                   std::to_string(job.fps), "-video_size", size, "-i", input, "-t",
                                   std::to_string(job.seconds), "-pix_fmt", "yuv420p", "-c:v", "libx264",
                                   "-preset", "veryfast", path};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  RecordFigures f;
  pid_t pid = 0;
  if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) {
    std::printf("  ffmpeg: cannot be started\n");
    return f;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  f.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  f.peakMiB = PeakMiB(usage);
  return f;
}

void AddFileFigures(const RecordJob& job, const std::string& path, RecordFigures& f, bool countSkipped) {
  const MediaCheck m = CheckMedia(path);
  f.framesInFile = m.videoFrames;
  f.fileSeconds = m.duration;
  if (countSkipped) f.skipped = std::max(0, job.seconds * job.fps - m.videoFrames);
}
