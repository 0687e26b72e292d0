// Converting a 10 s 1280x720 30 fps recording with the conversion library against the ffmpeg
// program given the same x264 settings (preset veryfast, crf 23, the library's B-frames,
// qcompress and GOP) and AAC at 128 kbit/s: three runs each, alternating, in one process. Prints
// the median wall and CPU seconds of each, the file sizes and the ratios; the goal is at least
// 0.95 of ffmpeg's speed. Then plays a 4K clip backwards and prints the peak resident memory.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/convert/backwards_memory.h"
#include "mediaconvert/converter/MCConverter.h"

extern char** environ;

namespace {

constexpr int kRuns = 3;
constexpr double kSpeedGoal = 0.95;
// What the library's set-up gives libx264 for this input (1280x720 pictures of 1.3 MiB each).
constexpr char kBFrames[] = "2";
constexpr char kQcompress[] = "0.5";
constexpr char kGop[] = "250";

constexpr char kInputCommand[] =
    "ffmpeg -hide_banner -nostdin -loglevel error -y -f lavfi -i testsrc2=size=1280x720:rate=30 "
    "-f lavfi -i sine=frequency=440:sample_rate=48000 -t 10 -c:v libx264 -preset ultrafast -pix_fmt yuv420p "
    "-c:a aac ";

using Clock = std::chrono::steady_clock;

struct Figures {
  double wall = 0;  // s
  double cpu = 0;   // s, user + system
  long long bytes = 0;
};

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double CpuSeconds(const rusage& usage) { return Seconds(usage.ru_utime) + Seconds(usage.ru_stime); }

long long FileBytes(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : 0;
}

bool WithLibrary(const std::string& input, const std::string& output, Figures& figures) {
  MCConvertJob job;
  job.hardwareEncoding = false;
  job.streamCopyAllowed = false;
  job.videoQuality = 2;  // crf 23
  job.audioBitRate = 128;
  job.videoEncoderOptions["preset"] = "veryfast";
  MCConverter converter;
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const Clock::time_point start = Clock::now();
  const int code = converter.Convert(input, output, job);
  figures.wall = std::chrono::duration<double>(Clock::now() - start).count();
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  figures.cpu = CpuSeconds(after) - CpuSeconds(before);
  figures.bytes = FileBytes(output);
  return code == 0;
}

bool WithFfmpeg(const std::string& input, const std::string& output, Figures& figures) {
  std::vector<std::string> args = {"ffmpeg", "-hide_banner", "-nostdin", "-loglevel", "error", "-y", "-i", input,
                                   "-c:v", "libx264", "-preset", "veryfast", "-crf", "23", "-bf", kBFrames,
                                   "-qcomp", kQcompress, "-g", kGop, "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a",
                                   "128k", output};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, "ffmpeg", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return false;
  figures.wall = std::chrono::duration<double>(Clock::now() - start).count();
  figures.cpu = CpuSeconds(usage);
  figures.bytes = FileBytes(output);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Figures Median(std::vector<Figures> runs) {
  const auto middle = [&runs](auto member) {
    std::vector<double> values;
    for (const Figures& f : runs) values.push_back(static_cast<double>(f.*member));
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  return Figures{middle(&Figures::wall), middle(&Figures::cpu), static_cast<long long>(middle(&Figures::bytes))};
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velmaris-convert-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::filesystem::path folder = pattern;
  const std::string input = (folder / "in.mp4").string();
  int status = 1;
  std::printf("making the 10 s 1280x720 30 fps input in %s ...\n", folder.c_str());
  if (std::system((kInputCommand + input).c_str()) == 0) {
    std::vector<Figures> library;
    std::vector<Figures> ffmpeg;
    bool ok = true;
    for (int run = 0; run < kRuns && ok; ++run) {
      Figures mine;
      Figures theirs;
      ok = WithLibrary(input, (folder / "library.mp4").string(), mine) &&
           WithFfmpeg(input, (folder / "ffmpeg.mp4").string(), theirs);
      library.push_back(mine);
      ffmpeg.push_back(theirs);
    }
    if (ok) {
      const Figures a = Median(library);
      const Figures b = Median(ffmpeg);
      std::printf("library: wall %.2f s, CPU %.2f s, file %lld bytes (median of %d)\n", a.wall, a.cpu, a.bytes, kRuns);
      std::printf("ffmpeg:  wall %.2f s, CPU %.2f s, file %lld bytes (median of %d)\n", b.wall, b.cpu, b.bytes, kRuns);
      const double speed = b.wall / a.wall;
      std::printf("speed %.2fx ffmpeg's (goal %.2fx: %s), CPU %.2fx, size %.2fx\n", speed, kSpeedGoal,
                  speed >= kSpeedGoal ? "met" : "missed", a.cpu / b.cpu,
                  static_cast<double>(a.bytes) / static_cast<double>(b.bytes));
      status = 0;
    } else {
      std::printf("a conversion failed\n");
    }
  } else {
    std::printf("ffmpeg could not make the input\n");
  }
  if (status == 0 && !MeasureBackwards4K(folder)) {
    std::printf("the backwards 4K conversion failed\n");
    status = 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return status;
}
