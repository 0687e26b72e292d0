// Records 10 s of a 1920x1080 screen with moving content through the engine and the recording
// output, then the same screen with FFmpeg's own screen grab and libx264 at the same preset, and
// prints for both: CPU seconds per recorded second, lagged and skipped frames, peak memory.
#include <obs.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/record/moving_content.h"
#include "bench/support/mp4_output.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/support/media_check.h"

extern char** environ;

namespace {

constexpr int kSeconds = 10;
constexpr int kFps = 30;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

struct Figures {
  double cpuSeconds = 0;
  long long lagged = 0;
  long long skipped = 0;
  double peakMiB = 0;
  int framesInFile = 0;
  double fileSeconds = 0;
};

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double PeakMiB(const rusage& usage) { return static_cast<double>(usage.ru_maxrss) / 1024.0; }

void Print(const char* who, const Figures& f) {
  std::printf("  %-7s %.2f CPU-s per recorded s | lagged %lld | skipped %lld | peak %.0f MiB | file %d frames, %.2f s\n",
              who, f.cpuSeconds / kSeconds, f.lagged, f.skipped, f.peakMiB, f.framesInFile, f.fileSeconds);
}

Figures RecordWithEngine(const std::string& path) {
  g_defaultCoreVideoParam = CoreVideoParam{};
  g_defaultCoreVideoParam.width = kWidth;
  g_defaultCoreVideoParam.height = kHeight;
  g_defaultCoreVideoParam.fpsNum = kFps;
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
  ObsOutputRef output = bench::MakeMp4Output(path, kFps, finish);
  std::this_thread::sleep_for(std::chrono::seconds(1));  // let the capture settle

  Figures f;
  video_t* video = obs_get_video();
  const long long lagged0 = obs_get_lagged_frames();
  const long long skipped0 = video_output_get_skipped_frames(video);
  const double cpu0 = ProcessCpuSeconds();
  if (!obs_output_start(output.get())) {
    std::printf("  engine: the output did not start: %s\n", obs_output_get_last_error(output.get()));
  } else {
    std::this_thread::sleep_for(std::chrono::seconds(kSeconds));
    obs_output_stop(output.get());
    finish.Wait();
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

Figures RecordWithFfmpeg(const std::string& path) {
  const std::string input = std::string(std::getenv("DISPLAY")) + "+0,0";
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  std::vector<std::string> args = {"ffmpeg", "-loglevel", "error", "-y", "-f", "x11grab", "-framerate",
                                   std::to_string(kFps), "-video_size", size, "-i", input, "-t",
                                   std::to_string(kSeconds), "-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset",
                                   "veryfast", path};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Figures f;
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

void AddFileFigures(const std::string& path, Figures& f, bool countSkipped) {
  const MediaCheck m = CheckMedia(path);
  f.framesInFile = m.videoFrames;
  f.fileSeconds = m.duration;
  if (countSkipped) f.skipped = std::max(0, kSeconds * kFps - m.videoFrames);
}

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_record: skipped (needs an X display)\n");
    return 0;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "velmaris-bench-record";
  std::filesystem::create_directories(dir);
  const std::string engineFile = (dir / "engine.mp4").string();
  const std::string ffmpegFile = (dir / "ffmpeg.mp4").string();
  std::filesystem::remove(engineFile);
  std::filesystem::remove(ffmpegFile);

  Figures engine, ffmpeg;
  {
    MovingContent moving;
    // FFmpeg first: a child's peak memory counts the parent's pages it started from.
    ffmpeg = RecordWithFfmpeg(ffmpegFile);
    engine = RecordWithEngine(engineFile);
  }
  AddFileFigures(engineFile, engine, false);
  AddFileFigures(ffmpegFile, ffmpeg, true);
  std::printf("bench_record: %d s of a %dx%d screen at %d fps with moving content, H.264 veryfast\n", kSeconds,
              kWidth, kHeight, kFps);
  Print("engine", engine);
  Print("ffmpeg", ffmpeg);
  if (ffmpeg.cpuSeconds > 0)
    std::printf("  ratio engine/ffmpeg CPU: %.2f (the engine composes the scene in software OpenGL here)\n",
                engine.cpuSeconds / ffmpeg.cpuSeconds);
  std::filesystem::remove_all(dir);
  return 0;
}
