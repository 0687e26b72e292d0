// What the real program costs at rest, as a user leaves it: the CPU time the process takes while
// nothing records, with the main window shown (its live preview running), hidden by its hotkey
// (Ctrl+M) and minimised by the window manager, and how quickly it comes back: the main window
// shown again to its preview showing the screen as it is now, and the start hotkey (Ctrl+R)
// pressed at rest to the first bytes on disk. CPU time is the process's own (/proc/PID/stat), so
// that other work on the machine does not count. One run on the test X server under openbox, which
// iconifies a minimised window (without a window manager it would stay on the screen); each state
// is measured for --seconds (5 by default, 30 for the figures of a closing note).
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_measure.h"
#include "bench/support/program_run.h"

// Xlib's key symbols, after the headers above.
#include <X11/keysym.h>

namespace {

using namespace bench::program;

constexpr int kDefaultSeconds = 5;
// Start-up work (the splash, the first lists, the preview's first frames) is over by then.
constexpr auto kSettle = std::chrono::seconds(3);
constexpr auto kAfterChange = std::chrono::seconds(1);
constexpr auto kRecording = std::chrono::seconds(2);
constexpr unsigned long kFirstColour = 0x3366CC, kSecondColour = 0xCC6633;
constexpr char kSettings[] = "[window]\nwindow_enable_countdown=0\n";

struct Figures {
  double shownCores = 0, hiddenCores = 0, minimisedCores = 0;
  double showMs = 0, startMs = 0;
  long threads = 0, residentKiB = 0;
};

// User and system time of the process so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = text.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  long ticks = 0;
  // After the name: state is the third field; user and system time the 14th and 15th.
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i >= 14) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double CoresOver(pid_t pid, int seconds) {
  const double before = CpuSeconds(pid);
  const auto started = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double wall = std::chrono::duration<double>(Clock::now() - started).count();
  return (CpuSeconds(pid) - before) / wall;
}

long StatusField(pid_t pid, const char* name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  const size_t length = std::strlen(name);
  for (std::string line; std::getline(status, line);)
    if (line.compare(0, length, name) == 0) return std::stol(line.substr(length));
  return 0;
}

void PressKeys(Display* d, std::initializer_list<KeySym> keys) {
  for (KeySym k : keys) XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), True, CurrentTime);
  for (auto k = std::rbegin(keys); k != std::rend(keys); ++k)
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, *k), False, CurrentTime);
  XSync(d, False);
}

void Paint(Display* d, Window w, unsigned long colour) {
  XSetWindowBackground(d, w, colour);
  XClearWindow(d, w);
  XSync(d, False);
}

// The whole run; the step that did not come, or null.
const char* Run(Display* d, Window painted, const fs::path& home, int seconds, Figures& f) {
  const pid_t pid = StartProgram(VELMARIS_PROGRAM, home, kSettings);
  if (pid <= 0) return "the program did not start";
  const char* failed = nullptr;
  XRectangle w{};
  if (!WaitForMainWindowDrawn(d, w)) failed = "no main window drawn";
  const XRectangle preview = PreviewArea(w);
  if (!failed && !WaitFor([&] { return AreaHolds(d, preview, kFirstColour); })) failed = "no preview frame";
  if (!failed) {
    std::this_thread::sleep_for(kSettle);
    f.shownCores = CoresOver(pid, seconds);
    PressKeys(d, {XK_Control_L, XK_m});
    XRectangle gone{};
    if (!WaitFor([&] { return !FindMain(d, gone); })) failed = "the main window stayed";
  }
  if (!failed) {
    std::this_thread::sleep_for(kAfterChange);
    f.hiddenCores = CoresOver(pid, seconds);
    f.threads = StatusField(pid, "Threads:");
    f.residentKiB = StatusField(pid, "VmRSS:");
    Paint(d, painted, kSecondColour);
    const auto pressed = Clock::now();
    PressKeys(d, {XK_Control_L, XK_m});
    if (!WaitFor([&] { return FindMain(d, w) && AreaHolds(d, PreviewArea(w), kSecondColour); }))
      failed = "the preview did not show the screen again";
    f.showMs = bench::MsSince(pressed);
  }
  if (!failed) {
    std::this_thread::sleep_for(kAfterChange);
    // As the window manager minimises it (its task bar, a key of its own).
    XIconifyWindow(d, FindMain(d, w), DefaultScreen(d));
    XSync(d, False);
    XRectangle gone{};
    if (!WaitFor([&] { return !FindMain(d, gone); })) failed = "the main window was not iconified";
  }
  if (!failed) {
    std::this_thread::sleep_for(kAfterChange);
    f.minimisedCores = CoresOver(pid, seconds);
  }
  const fs::path videos = home / "Videos" / kTitle;
  fs::path file;
  if (!failed) {
    const auto pressed = Clock::now();
    PressKeys(d, {XK_Control_L, XK_r});
    if (!WaitFor([&] { return FirstWrittenFile(videos, &file); })) failed = "nothing written";
    f.startMs = bench::MsSince(pressed);
  }
  if (!failed) {
    std::this_thread::sleep_for(kRecording);
    PressKeys(d, {XK_Control_L, XK_r});
    const fs::path list = home / kDataFolder / "data-info-files.xml";
    if (!WaitFor([&] { return ReadAll(list).find(file.filename().string()) != std::string::npos; }))
      failed = "the file was not listed";
  }
  kill(pid, failed ? SIGKILL : SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!failed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) failed = "the program did not leave cleanly";
  return failed;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = kDefaultSeconds;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(1, std::atoi(argv[i + 1]));
  Display* d = OpenTestDisplay("bench_idle");
  if (!d) return 0;
  const pid_t manager = StartWindowManager(d);
  if (manager <= 0) {
    std::printf("bench_idle: the window manager did not start\n");
    XCloseDisplay(d);
    return 1;
  }
  const Window painted = PaintCorner(d, kFirstColour);
  const fs::path scratch = MakeScratch("idle-bench");
  Figures f;
  const char* failed = Run(d, painted, scratch, seconds, f);
  std::error_code e;
  fs::remove_all(scratch, e);
  XDestroyWindow(d, painted);
  XCloseDisplay(d);
  kill(manager, SIGTERM);
  waitpid(manager, nullptr, 0);
  if (failed) {
    std::printf("bench_idle: %s\n", failed);
    return 1;
  }
  std::printf("bench_idle: the program at rest on a 2 x 1920x1080 desktop, its CPU time over %d s each\n", seconds);
  std::printf("  main window shown, live preview:     %6.3f cores\n", f.shownCores);
  std::printf("  main window hidden (Ctrl+M):         %6.3f cores\n", f.hiddenCores);
  std::printf("  main window minimised:               %6.3f cores\n", f.minimisedCores);
  std::printf("  shown again to a live preview:       %6.0f ms\n", f.showMs);
  std::printf("  start hotkey at rest to first bytes: %6.0f ms\n", f.startMs);
  std::printf("  threads, resident memory at rest:    %6ld, %ld MiB\n", f.threads, f.residentKiB / 1024);
  return 0;
}
