// Records a 1920x1080 screen with moving content through the engine and the recording output,
// then the same screen with FFmpeg's own screen grab and libx264 at the same preset, once on all
// cores and once pinned to two, and prints for each: CPU seconds per recorded second, lagged and
// skipped frames, peak memory, start and stop latency, and the engine's share against FFmpeg's.
//
//   bench_record [--seconds N] [--two-cores]
// --seconds sets the length of each recording (10 by default; 60 for a long run); --two-cores
// leaves out the run on all cores.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/record/moving_content.h"
#include "bench/record/record_runs.h"
#include "tests/support/cpus.h"

namespace {

struct Run {
  int cores = 0;
  RecordFigures engine;
  RecordFigures ffmpeg;
};

int AllowedCpus() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  sched_getaffinity(0, sizeof(allowed), &allowed);
  return CPU_COUNT(&allowed);
}

// Both recordings in this process, as it is pinned now.
Run RecordBoth(const RecordJob& job) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("velmaris-bench-record-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string engineFile = (dir / "engine.mp4").string();
  const std::string ffmpegFile = (dir / "ffmpeg.mp4").string();
  Run run;
  run.cores = AllowedCpus();
  {
    MovingContent moving;
    // FFmpeg first: a child's peak memory counts the parent's pages it started from.
    run.ffmpeg = RecordWithFfmpeg(job, ffmpegFile);
    run.engine = RecordWithEngine(job, engineFile);
  }
  AddFileFigures(job, engineFile, run.engine, false);
  AddFileFigures(job, ffmpegFile, run.ffmpeg, true);
  std::filesystem::remove_all(dir);
  return run;
}

// Runs RecordBoth in a child process, on `cpus` when given, so that every run starts from a fresh
// process (libobs, the peak memory) and the pinning ends with it.
bool RecordInChild(const RecordJob& job, const cpu_set_t* cpus, Run* out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (cpus) sched_setaffinity(0, sizeof(*cpus), cpus);
    const Run run = RecordBoth(job);
    const bool written = write(fds[1], &run, sizeof(run)) == static_cast<ssize_t>(sizeof(run));
    std::fflush(stdout);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  const bool read_whole = pid > 0 && read(fds[0], out, sizeof(*out)) == static_cast<ssize_t>(sizeof(*out));
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return read_whole && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Ms(double ms) { return ms < 0 ? "-" : std::to_string(static_cast<long>(ms + 0.5)); }

void PrintRow(const char* cores, const char* who, const RecordJob& job, const RecordFigures& f) {
  std::printf("| %-9s | %-6s | %7.2f | %6lld | %7lld | %8.0f | %8s | %7s | %6d | %6.2f |\n", cores, who,
              f.cpuSeconds / job.seconds, f.lagged, f.skipped, f.peakMiB, Ms(f.startMs).c_str(), Ms(f.stopMs).c_str(),
              f.framesInFile, f.fileSeconds);
}

void PrintRun(const RecordJob& job, const Run& run, bool pinned) {
  const std::string cores = (pinned ? "two (" : "all (") + std::to_string(run.cores) + ")";
  PrintRow(cores.c_str(), "engine", job, run.engine);
  PrintRow(cores.c_str(), "ffmpeg", job, run.ffmpeg);
  if (run.ffmpeg.cpuSeconds > 0 && run.ffmpeg.peakMiB > 0)
    std::printf("| %-9s | ratio engine/ffmpeg: CPU %.2f, peak memory %.2f\n", cores.c_str(),
                run.engine.cpuSeconds / run.ffmpeg.cpuSeconds, run.engine.peakMiB / run.ffmpeg.peakMiB);
}

}  // namespace

int main(int argc, char** argv) {
  RecordJob job;
  bool twoCoresOnly = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      job.seconds = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--two-cores") == 0) {
      twoCoresOnly = true;
    } else {
      std::printf("usage: bench_record [--seconds N] [--two-cores]\n");
      return 2;
    }
  }
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_record: skipped (needs an X display)\n");
    return 0;
  }
  std::vector<std::pair<Run, bool>> runs;
  bool ok = true;
  if (!twoCoresOnly) {
    Run run;
    ok = RecordInChild(job, nullptr, &run) && ok;
    runs.emplace_back(run, false);
  }
  const cpu_set_t two = LastTwoCpus();
  Run pinned;
  ok = RecordInChild(job, &two, &pinned) && ok;
  runs.emplace_back(pinned, true);

  std::printf("bench_record: %d s of a %dx%d screen at %d fps with moving content, H.264 veryfast\n", job.seconds,
              job.width, job.height, job.fps);
  std::printf("| cores     | who    | CPU-s/s | lagged | skipped | peak MiB | start ms | stop ms | frames | file s |\n");
  for (const auto& [run, isPinned] : runs) PrintRun(job, run, isPinned);
  std::printf("(CPU-s/s: CPU seconds per recorded second; start: to the first frame handed to the writer; stop: to\n"
              " the finished file announced. The engine composes the scene in software OpenGL here.)\n");
  if (!ok) std::printf("bench_record: a run failed\n");
  return ok ? 0 : 1;
}
