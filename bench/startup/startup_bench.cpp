// How quickly the real program gets going, as a user sees it, and how much memory it holds: start
// to the main window drawn, to the first preview frame, a click on the start button to the first
// bytes on disk, a click on the stop button to the file listed, and the program's peak resident
// memory over all of that. Median of three runs, each with folders of its own and the settings a
// former run left (countdown off, so the click measures the program, not the count), on the test X
// server with no window manager. A corner of the recorded monitor is painted one colour before the
// program starts; the preview shows it once its first frame is drawn.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_measure.h"
#include "bench/support/program_run.h"

namespace {

using namespace bench::program;

constexpr int kRuns = 3;
// The painted corner's colour: the screen under the preview's own window never has it before the
// preview draws.
constexpr unsigned long kScreenColour = 0x3366CC;
constexpr char kSettings[] = "[window]\nwindow_enable_countdown=0\n";

struct Figures {
  double mainWindowMs = 0, previewMs = 0, firstBytesMs = 0, listedMs = 0;
  long peakResidentKiB = 0;
};

// "VmHWM": the most the process has held resident so far.
long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// One start, recording and leave; the step that did not come, or null.
const char* RunOnce(Display* d, const fs::path& home, Figures& f) {
  const auto started = Clock::now();
  const pid_t pid = StartProgram(VELMARIS_PROGRAM, home, kSettings);
  if (pid <= 0) return "the program did not start";
  const char* failed = nullptr;
  XRectangle w{};
  if (!WaitForMainWindowDrawn(d, w)) failed = "no main window drawn";
  f.mainWindowMs = bench::MsSince(started);
  const XRectangle preview = PreviewArea(w);
  if (!failed && !WaitFor([&] { return AreaHolds(d, preview, kScreenColour); })) failed = "no preview frame";
  f.previewMs = bench::MsSince(started);

  const fs::path videos = home / "Videos" / kTitle;
  fs::path file;
  auto clicked = Clock::now();
  if (!failed) Click(d, StartX(w), BarY(w));
  if (!failed && !WaitFor([&] { return FirstWrittenFile(videos, &file); })) failed = "nothing written";
  f.firstBytesMs = bench::MsSince(clicked);
  if (!failed && !WaitFor([&] { return Pixel(d, StopX(w), BarY(w)) == kStopRed; })) failed = "no stop button";
  clicked = Clock::now();
  if (!failed) Click(d, StopX(w), BarY(w));
  const fs::path list = home / kDataFolder / "data-info-files.xml";
  if (!failed && !WaitFor([&] { return ReadAll(list).find(file.filename().string()) != std::string::npos; }))
    failed = "the file was not listed";
  f.listedMs = bench::MsSince(clicked);
  f.peakResidentKiB = PeakResidentKiB(pid);

  kill(pid, failed ? SIGKILL : SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!failed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    static std::string how;
    how = "the program did not leave cleanly (" +
          (WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status))
                               : "exit code " + std::to_string(WEXITSTATUS(status))) +
          ")";
    failed = how.c_str();
  }
  return failed;
}

template <class T>
T Median(std::vector<Figures> runs, T Figures::*field) {
  std::sort(runs.begin(), runs.end(), [field](const Figures& a, const Figures& b) { return a.*field < b.*field; });
  return runs[runs.size() / 2].*field;
}

}  // namespace

int main() {
  Display* d = OpenTestDisplay("bench_startup");
  if (!d) return 0;
  const Window painted = PaintCorner(d, kScreenColour);
  const fs::path scratch = MakeScratch("startup-bench");
  std::vector<Figures> runs;
  const char* failed = nullptr;
  for (int i = 0; i < kRuns && !failed; ++i) {
    Figures f;
    failed = RunOnce(d, scratch / std::to_string(i), f);
    if (failed) std::printf("bench_startup: run %d: %s\n", i + 1, failed);
    runs.push_back(f);
  }
  std::error_code e;
  fs::remove_all(scratch, e);
  XDestroyWindow(d, painted);
  XCloseDisplay(d);
  if (failed) return 1;
  std::printf("bench_startup: the program on a 2 x 1920x1080 desktop, median of %d runs\n", kRuns);
  std::printf("  start to main window drawn:          %6.0f ms\n", Median(runs, &Figures::mainWindowMs));
  std::printf("  start to first preview frame:        %6.0f ms\n", Median(runs, &Figures::previewMs));
  std::printf("  start click to first bytes written:  %6.0f ms\n", Median(runs, &Figures::firstBytesMs));
  std::printf("  stop click to the file listed:       %6.0f ms\n", Median(runs, &Figures::listedMs));
  std::printf("  peak resident memory:                %6.0f MiB\n",
              static_cast<double>(Median(runs, &Figures::peakResidentKiB)) / 1024.0);
  return 0;
}
