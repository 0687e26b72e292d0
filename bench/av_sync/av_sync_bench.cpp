// Records a beeping, flashing square (BeepFlash) through the engine and the recording output, and
// at the same time with the ffmpeg program's own screen grab (x11grab) and sound capture (pulse),
// while busy loops keep the same two processors loaded. Prints, for both files, how far each beep
// lies from its flash: the least, the median and the most, and their spread against one frame; and,
// from a clock drawn on the screen beside the square (ScreenClock), the longest time one picture
// stays in the file and the share of frames that show the screen more than one frame late.
//
// Then the same with pauses through the output's own pause, under twice the busy loops: how far each
// beep lies from its flash in each stretch between the pauses, and the longest held picture.
//
//   bench_av_sync [--seconds N] [--busy N] [--hold-back MS]      the steady run, then the paused one
//   bench_av_sync --pauses N [--busy N] [--hold-back MS]         only a paused run (0: only the steady one)
//   bench_av_sync --show N [--busy N]     then   bench_av_sync --measure FILE
// --seconds: the length of the steady recordings (25 by default, which the regular benchmark run
// affords; 60 for a long run by hand); --busy: the busy loops (4 by default, 0 for a machine at
// rest, 8 for a heavy load), twice as many in the paused run that follows the steady one;
// --pauses: the pauses, kPauseMs each, kPauseGapMs apart (5 after the steady run);
// --hold-back: libobs holds sound back this long in place of the program's own hold-back. For a
// recording made with the program itself: --show beeps and flashes for N seconds beside the busy
// loops and records nothing, --measure prints the offsets of the file the program recorded
// meanwhile.
#include <obs.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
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

#include "bench/av_sync/beep_flash.h"
#include "bench/av_sync/picture_lag.h"
#include "bench/av_sync/sync_offsets.h"
#include "bench/support/engine_run.h"
#include "bench/support/mp4_output.h"
#include "engine/singleton/CObsEngine.h"
#include "engine/sources/RecSrcType.h"
#include "platform/capture/ffmpeg_output_keys.h"
#include "platform/capture/obs_refs.h"
#include "tests/support/cpus.h"
#include "tests/support/screen_clock.h"

extern char** environ;

namespace {

constexpr int kFps = 30;
// A flash is seen in whole frames, so a flash one frame late parts its beep's offset from the others
// by one frame step exactly; the beeps' onsets, read to the sample, add a fraction of a millisecond.
// Such a spread is still within one frame.
constexpr double kOnsetRoundingMs = 1.0;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
// The paused run: the pauses a person makes, a few seconds apart, long enough for a beep each.
constexpr int kDefaultPauses = 5;
constexpr int kPauseMs = 1500;
constexpr int kPauseGapMs = 2000;

using Clock = std::chrono::steady_clock;

std::int64_t SteadyMs(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// One pause of the output, on the steady clock.
struct Pause {
  std::int64_t startMs = 0;
  std::int64_t endMs = 0;
};

struct Job {
  int seconds = 25;
  int busy = 4;
  int pauses = -1;  // -1: the steady run, then a paused one with kDefaultPauses under twice the loops
  int holdBackMs = 0;
  int showSeconds = 0;      // beeps and flashes only, for the program to record
  std::string measureFile;  // a recording to measure only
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
    } else if (hasValue && std::strcmp(argv[i], "--pauses") == 0) {
      job->pauses = std::max(0, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--show") == 0) {
      job->showSeconds = std::max(1, std::atoi(argv[++i]));
    } else if (hasValue && std::strcmp(argv[i], "--measure") == 0) {
      job->measureFile = argv[++i];
    } else {
      return false;
    }
  }
  return true;
}

// Busy loops on the processors this process runs on, one child process each, until killed.
std::vector<pid_t> StartBusyLoops(int count) {
  std::vector<pid_t> loops;
  for (int i = 0; i < count; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      for (std::uint64_t n = 0;; ++n) asm volatile("" : "+r"(n));
    }
    if (pid > 0) loops.push_back(pid);
  }
  return loops;
}

void StopBusyLoops(const std::vector<pid_t>& loops) {
  for (pid_t pid : loops) kill(pid, SIGKILL);
  for (pid_t pid : loops) waitpid(pid, nullptr, 0);
}

// The ffmpeg program recording the same corner and the test sink, its inputs keeping their own
// capture times (-copyts), so that the file shows how they lie against each other. Ends on SIGINT.
pid_t StartFfmpeg(const std::string& path) {
  const std::string screen = std::string(std::getenv("DISPLAY")) + "+0,0";
  const std::string sound = std::string(std::getenv("VELMARIS_TEST_SINK")) + ".monitor";
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  std::vector<std::string> args = {"ffmpeg", "-nostdin", "-loglevel", "error", "-y",
                                   "-thread_queue_size", "1024", "-f", "x11grab", "-framerate",
                                   std::to_string(kFps), "-video_size", size, "-i", screen,
                                   "-thread_queue_size", "1024", "-f", "pulse", "-i", sound, "-copyts",
                                   "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p",
                                   "-c:a", "aac", path};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return 0;
  return pid;
}

// The engine's recording runs on for `seconds`, or, with `pauses`, that many times kPauseGapMs then a
// pause of kPauseMs through the output, and kPauseGapMs more at the end; `done` gets the pauses.
void RunRecording(obs_output_t* output, int seconds, int pauses, std::vector<Pause>* done) {
  if (pauses <= 0) {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return;
  }
  for (int i = 0; i < pauses; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseGapMs));
    Pause pause;
    pause.startMs = SteadyMs(Clock::now());
    if (!obs_output_pause(output, true)) std::printf("  engine: pause %d was refused\n", i + 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    pause.endMs = SteadyMs(Clock::now());
    if (!obs_output_pause(output, false)) std::printf("  engine: resume %d was refused\n", i + 1);
    done->push_back(pause);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(kPauseGapMs));
}

// Both recordings at once: the engine's into `engineFile`, the ffmpeg program's into `ffmpegFile`;
// the engine's with `pauses`, which go into `done` (the ffmpeg program records through them).
bool RecordBoth(const Job& job, int pauses, const std::string& engineFile, const std::string& ffmpegFile,
                std::vector<Pause>* done) {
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
    std::this_thread::sleep_for(std::chrono::seconds(1));  // the captures settle

    bench::FinishWait finish;
    ObsOutputRef output = bench::MakeMp4Output(engineFile, kFps, finish);
    const pid_t ffmpeg = StartFfmpeg(ffmpegFile);
    if (!ffmpeg) std::printf("  ffmpeg: cannot be started\n");
    if (!obs_output_start(output.get())) {
      std::printf("  engine: the output did not start: %s\n", obs_output_get_last_error(output.get()));
    } else {
      RunRecording(output.get(), job.seconds, pauses, done);
      obs_output_stop(output.get());
      ok = finish.Wait();
    }
    if (ffmpeg) {
      kill(ffmpeg, SIGINT);
      int status = 0;
      waitpid(ffmpeg, &status, 0);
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

void PrintRow(const char* who, const SyncOffsets& s) {
  if (!s.opened || s.offsetsMs.empty()) {
    std::printf("| %-6s | %7d | %5d | %6d | %6s | %9s | %6s | %9s | %11s | %13s |\n", who, s.flashes, s.beeps, 0, "-",
                "-", "-", "-", "-", "-");
    return;
  }
  std::vector<double> sorted = s.offsetsMs;
  std::sort(sorted.begin(), sorted.end());
  const double spread = sorted.back() - sorted.front();
  std::printf("| %-6s | %7d | %5d | %6zu | %6.0f | %9.0f | %6.0f | %6.1f %-2s | %11.0f | %13.0f |\n", who, s.flashes,
              s.beeps, sorted.size(), sorted.front(), sorted[sorted.size() / 2], sorted.back(), spread,
              spread <= s.frameMs + kOnsetRoundingMs ? "" : "!", s.soundStrayMs, s.pictureStrayMs);
}

void PrintLagHeader() {
  std::printf("| who    | frames | read | longest held ms | at s | late share | latest ms |\n");
}

void PrintLagRow(const char* who, const PictureLag& lag) {
  std::printf("| %-6s | %6d | %4d | %15.0f | %4.1f | %9.1f%% | %9.0f |\n", who, lag.frames, lag.read, lag.longestHeldMs,
              lag.longestHeldAtMs / 1000, 100 * lag.lateShare, lag.worstLateMs);
}

void PrintLagLegend(double frameMs) {
  std::printf("(longest held: the longest time one picture of the screen stays in the file, the last one to the\n"
              " file's end; at: where that picture comes in the file; late share: the frames showing the screen\n"
              " more than one frame, %.0f ms, later than the file's middle frame does; latest: the latest frame\n"
              " against that one; read: the frames whose clock could be read)\n",
              frameMs);
}

void PrintEveryOffset(const char* who, const SyncOffsets& s) {
  std::printf("%s, every beep in order (ms):", who);
  for (double ms : s.offsetsMs) std::printf(" %.0f", ms);
  std::printf("\n");
}

void PrintHeader() {
  std::printf("| who    | flashes | beeps | paired | min ms | median ms | max ms | spread ms | sound stray | picture stray |\n");
}

void PrintLegend(double frameMs) {
  std::printf("(each beep's time in the file less its flash's; spread: max - min, '!' past one frame, %.0f ms; stray:\n"
              " how far the beeps, and the flashes, part from a steady one a second, which the source keeps, in ms)\n",
              frameMs);
}

// The offsets of a file recorded elsewhere, by the program over a --show run.
int Measure(const std::string& file) {
  const SyncOffsets offsets = MeasureSyncOffsets(file);
  std::printf("bench_av_sync: %s\n", file.c_str());
  PrintHeader();
  PrintRow("file", offsets);
  PrintLegend(offsets.frameMs);
  PrintEveryOffset("file", offsets);
  PrintLagHeader();
  PrintLagRow("file", MeasurePictureLag(file, offsets.frameMs));
  PrintLagLegend(offsets.frameMs);
  return offsets.opened ? 0 : 1;
}

// Beeps and flashes beside the busy loops for the program to record, on the same two processors.
int Show(const Job& job) {
  const cpu_set_t two = LastTwoCpus();
  sched_setaffinity(0, sizeof(two), &two);
  BeepFlash beeps;
  ScreenClock clock;
  const std::vector<pid_t> loops = StartBusyLoops(job.busy);
  std::printf("bench_av_sync: beeping and flashing for %d s beside %d busy loops\n", job.showSeconds, job.busy);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::seconds(job.showSeconds));
  StopBusyLoops(loops);
  if (!beeps.RealTime()) std::printf("(the beeps and flashes ran at normal priority: the busy loops shift them too)\n");
  return 0;
}

// The stretch of the recording a flash drawn at `ticks` (ScreenClock's) lies in, counted in pauses
// passed; -1 within a pause, or when its clock could not be read. `nearMs`: any moment of the run,
// to undo the clock's wrap.
int StretchOf(std::int64_t ticks, const std::vector<Pause>& pauses, std::int64_t nearMs) {
  if (ticks < 0) return -1;
  constexpr std::int64_t kWrapMs = (std::int64_t{1} << ScreenClock::kBits) * ScreenClock::kTickMs;
  std::int64_t apart = (ticks * ScreenClock::kTickMs - nearMs) % kWrapMs;
  if (apart < -kWrapMs / 2) apart += kWrapMs;
  if (apart >= kWrapMs / 2) apart -= kWrapMs;
  const std::int64_t ms = nearMs + apart;
  int stretch = 0;
  for (const Pause& p : pauses) {
    if (ms >= p.startMs && ms < p.endMs) return -1;
    if (ms >= p.endMs) ++stretch;
  }
  return stretch;
}

void PrintStretchRow(const char* who, const SyncOffsets& s, const std::vector<Pause>& pauses) {
  std::vector<std::vector<double>> stretches(pauses.size() + 1);
  for (size_t i = 0; i < s.offsetsMs.size(); ++i) {
    const int stretch = StretchOf(s.flashTicks[i], pauses, pauses.front().startMs);
    if (stretch >= 0) stretches[stretch].push_back(s.offsetsMs[i]);
  }
  std::printf("| %-6s |", who);
  for (const std::vector<double>& offsets : stretches) {
    std::string cell;
    for (double ms : offsets) cell += (cell.empty() ? "" : " ") + std::to_string(std::lround(ms));
    std::printf(" %-13s |", cell.empty() ? "-" : cell.c_str());
  }
  std::printf("\n");
}

// What one run of both recorders beside the busy loops gave.
struct Run {
  bool recorded = false;
  bool realTime = false;
  std::vector<Pause> pauses;
  SyncOffsets ours, theirs;
  PictureLag ourLag, theirLag;
};

// Both recorders at once beside `busy` loops, the engine's with `pauses`; the files measured and removed.
Run RecordAndMeasure(const Job& job, int busy, int pauses, const std::filesystem::path& dir) {
  const std::string engineFile = (dir / "engine.mp4").string();
  const std::string ffmpegFile = (dir / "ffmpeg.mkv").string();
  Run run;
  {
    BeepFlash beeps;
    ScreenClock clock;
    const std::vector<pid_t> loops = StartBusyLoops(busy);
    run.recorded = RecordBoth(job, pauses, engineFile, ffmpegFile, &run.pauses);
    StopBusyLoops(loops);
    run.realTime = beeps.RealTime();
  }
  run.ours = MeasureSyncOffsets(engineFile);
  run.theirs = MeasureSyncOffsets(ffmpegFile);
  run.ourLag = MeasurePictureLag(engineFile, run.ours.frameMs);
  run.theirLag = MeasurePictureLag(ffmpegFile, run.theirs.frameMs);
  std::filesystem::remove(engineFile);
  std::filesystem::remove(ffmpegFile);
  return run;
}

void PrintHeldRow(const char* who, const SyncOffsets& s, const PictureLag& lag) {
  std::printf("| %-6s | %6d | %5d | %6zu | %15.0f | %4.1f |\n", who, lag.frames, s.beeps, s.offsetsMs.size(),
              lag.longestHeldMs, lag.longestHeldAtMs / 1000);
}

// Two recordings at once, the engine's with pauses: each beep's offset in each stretch between the
// pauses, and the longest held picture.
bool PausedRun(const Job& job, int busy, int pauses, const std::filesystem::path& dir) {
  const Run run = RecordAndMeasure(job, busy, pauses, dir);
  std::printf("bench_av_sync: %d pauses of %.1f s, %.1f s apart, through the engine's output, %dx%d at %d fps, %d busy "
              "loops on the same two processors\n",
              pauses, kPauseMs / 1000.0, kPauseGapMs / 1000.0, kWidth, kHeight, kFps, busy);
  if (run.pauses.empty()) {
    std::printf("bench_av_sync: the engine's recording made no pause\n");
    return false;
  }
  std::printf("each beep's time in the file less its own flash's (ms), by the stretch it lies in:\n");
  std::printf("| who    | %-13s |", "before");
  for (size_t i = 1; i <= run.pauses.size(); ++i) std::printf(" after %-7zu |", i);
  std::printf("\n");
  PrintStretchRow("engine", run.ours, run.pauses);
  PrintStretchRow("ffmpeg", run.theirs, run.pauses);
  std::printf("(the engine's file leaves the pauses out, the ffmpeg program records through them; beeps are paired\n"
              " with their own flashes by their marks, however far apart)\n");
  std::printf("| who    | frames | beeps | paired | longest held ms | at s |\n");
  PrintHeldRow("engine", run.ours, run.ourLag);
  PrintHeldRow("ffmpeg", run.theirs, run.theirLag);
  if (!run.realTime) std::printf("(the beeps and flashes ran at normal priority: the busy loops shift them too)\n");
  if (!run.recorded) std::printf("bench_av_sync: the engine's paused recording did not finish\n");
  return run.recorded;
}

// Two recordings at once, straight through: the offsets, their spread, and the pictures' lag.
bool SteadyRun(const Job& job, const std::filesystem::path& dir) {
  const Run run = RecordAndMeasure(job, job.busy, 0, dir);
  std::printf("bench_av_sync: %d s of a square flashing with a beep each second, %dx%d at %d fps, %d busy loops on "
              "the same two processors, libobs sound hold-back %s\n",
              job.seconds, kWidth, kHeight, kFps, job.busy,
              job.holdBackMs ? (std::to_string(job.holdBackMs) + " ms").c_str() : "the program's");
  PrintHeader();
  PrintRow("engine", run.ours);
  PrintRow("ffmpeg", run.theirs);
  PrintLegend(1000.0 / kFps);
  PrintEveryOffset("engine", run.ours);
  PrintEveryOffset("ffmpeg", run.theirs);
  PrintLagHeader();
  PrintLagRow("engine", run.ourLag);
  PrintLagRow("ffmpeg", run.theirLag);
  PrintLagLegend(run.ours.frameMs);
  if (!run.realTime) std::printf("(the beeps and flashes ran at normal priority: the busy loops shift them too)\n");
  if (!run.recorded) std::printf("bench_av_sync: the engine's recording did not finish\n");
  return run.recorded;
}

}  // namespace

int main(int argc, char** argv) {
  Job job;
  if (!ReadArguments(argc, argv, &job)) {
    std::printf("usage: bench_av_sync [--seconds N] [--busy N] [--hold-back MS]\n"
                "       bench_av_sync --pauses N [--busy N] [--hold-back MS]\n"
                "       bench_av_sync --show N [--busy N]\n"
                "       bench_av_sync --measure FILE\n");
    return 2;
  }
  if (!job.measureFile.empty()) return Measure(job.measureFile);
  if (!std::getenv("DISPLAY") || !std::getenv("PULSE_SERVER") || !std::getenv("VELMARIS_TEST_SINK")) {
    std::printf("bench_av_sync: skipped (needs the test X server and sound server)\n");
    return 0;
  }
  if (job.showSeconds > 0) return Show(job);
  // The recorders, the busy loops and the ffmpeg program share two processors.
  const cpu_set_t two = LastTwoCpus();
  sched_setaffinity(0, sizeof(two), &two);
  std::string pattern = (std::filesystem::temp_directory_path() / "velmaris-bench-av-sync-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path dir = pattern;
  bool ok = true;
  if (job.pauses < 0) {
    ok = SteadyRun(job, dir);
    std::fflush(stdout);
    ok = PausedRun(job, 2 * job.busy, kDefaultPauses, dir) && ok;
  } else if (job.pauses == 0) {
    ok = SteadyRun(job, dir);
  } else {
    ok = PausedRun(job, job.busy, job.pauses, dir);
  }
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}
