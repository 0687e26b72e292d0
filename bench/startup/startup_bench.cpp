// How quickly the real program gets going, as a user sees it, and how much memory it holds: start
// to the main window drawn, to the first preview frame, a click on the start button to the first
// bytes on disk, a click on the stop button to the file listed, and the program's peak resident
// memory over all of that. Median of three runs, each with folders of its own and the settings a
// former run left (countdown off, so the click measures the program, not the count), on the test X
// server with no window manager. A corner of the recorded monitor is painted one colour before the
// program starts; the preview shows it once its first frame is drawn.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_measure.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr auto kGiveUp = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(5);
constexpr int kMonitorWidth = 1920, kMonitorHeight = 1080;
// The top-left quarter of the first monitor, which the main window centred on it leaves free: the
// screen under the preview's own window never has the colour before the preview draws.
constexpr int kPaintedWidth = kMonitorWidth / 4, kPaintedHeight = kMonitorHeight / 4;
constexpr unsigned long kScreenColour = 0x3366CC;
constexpr unsigned long kStartBlue = 0x2E8BFF;
constexpr unsigned long kStopRed = 0xFF5158;
constexpr char kTitle[] = "Velmaris(联运版)";
constexpr char kSettings[] = "[window]\nwindow_enable_countdown=0\n";
// The main window's preview: right of its 420-pixel settings column, under the caption and the
// record bar (151 pixels).
constexpr int kPreviewLeft = 420, kPreviewTop = 151;

struct Figures {
  double mainWindowMs = 0, previewMs = 0, firstBytesMs = 0, listedMs = 0;
  long peakResidentKiB = 0;
};

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + kGiveUp;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

// "VmHWM": the most the process has held resident so far.
long PeakResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// The preview converts colours on its way (YUV and back): near is close enough.
bool Near(unsigned long a, unsigned long b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 8 || d < -8) return false;
  }
  return true;
}

unsigned long Pixel(Display* d, int x, int y) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
  if (image) XDestroyImage(image);
  return pixel;
}

bool AreaHolds(Display* d, const XRectangle& area, unsigned long colour) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool found = false;
  for (int y = 0; y < area.height && !found; y += 2)
    for (int x = 0; x < area.width && !found; x += 2) found = Near(XGetPixel(image, x, y) & 0xFFFFFF, colour);
  XDestroyImage(image);
  return found;
}

// The shown top-level window titled as the main window, with where it is now.
Window FindMain(Display* d, XRectangle& where) {
  const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, children[i], name, 0, 256, False, utf8, &type, &format, &items, &after, &data) != Success ||
        !data)
      continue;
    XWindowAttributes a{};
    if (std::string(reinterpret_cast<char*>(data), items) == kTitle && XGetWindowAttributes(d, children[i], &a) &&
        a.map_state == IsViewable) {
      found = children[i];
      where = XRectangle{static_cast<short>(a.x), static_cast<short>(a.y), static_cast<unsigned short>(a.width),
                         static_cast<unsigned short>(a.height)};
    }
    XFree(data);
  }
  if (children) XFree(children);
  return found;
}

// The record bar's start button, and the stop button its right half becomes while recording.
int StartX(const XRectangle& w) { return w.x + w.width - 16 - 78; }
int StopX(const XRectangle& w) { return w.x + w.width - 16 - 38; }
int BarY(const XRectangle& w) { return w.y + 41 + 35; }

void Click(Display* d, int x, int y) {
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XTestFakeMotionEvent(d, -1, 2 * kMonitorWidth - 40, kMonitorHeight - 40, CurrentTime);
  XSync(d, False);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path kDataFolder = ".local/share/VelmarisKorbLy";

pid_t Start(const fs::path& home) {
  fs::create_directories(home / kDataFolder);
  fs::create_directories(home / ".config");
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  std::ofstream(home / kDataFolder / "setting.ini") << kSettings;
  std::vector<std::string> env = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                  "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                  "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "LANG=C.UTF-8"};
  for (const char* n : {"DISPLAY", "PATH", "PULSE_SERVER", "XAUTHORITY"})
    if (const char* v = getenv(n)) env.push_back(std::string(n) + "=" + v);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(VELMARIS_PROGRAM), nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Its engine's log would bury the figures.
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, VELMARIS_PROGRAM, &files, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// One start, recording and leave; the step that did not come, or null.
const char* RunOnce(Display* d, const fs::path& home, Figures& f) {
  const auto started = Clock::now();
  const pid_t pid = Start(home);
  if (pid <= 0) return "the program did not start";
  const char* failed = nullptr;
  // The window is shown, then centred; the start button is drawn where it is now.
  XRectangle w{};
  if (!WaitFor([&] { return FindMain(d, w) && Pixel(d, StartX(w), BarY(w)) == kStartBlue; }))
    failed = "no main window drawn";
  f.mainWindowMs = bench::MsSince(started);
  const XRectangle preview{static_cast<short>(w.x + kPreviewLeft), static_cast<short>(w.y + kPreviewTop),
                           static_cast<unsigned short>(w.width - kPreviewLeft),
                           static_cast<unsigned short>(w.height - kPreviewTop)};
  if (!failed && !WaitFor([&] { return AreaHolds(d, preview, kScreenColour); })) failed = "no preview frame";
  f.previewMs = bench::MsSince(started);

  const fs::path videos = home / "Videos" / kTitle;
  fs::path file;
  auto clicked = Clock::now();
  if (!failed) Click(d, StartX(w), BarY(w));
  if (!failed && !WaitFor([&] {
        std::error_code e;
        for (const fs::directory_entry& entry : fs::directory_iterator(videos, e)) {
          if (entry.file_size(e) == 0) continue;
          file = entry.path();
          return true;
        }
        return false;
      }))
    failed = "nothing written";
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

// Windows of the program come and go while they are looked at (the splash, the loading window).
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

template <class T>
T Median(std::vector<Figures> runs, T Figures::*field) {
  std::sort(runs.begin(), runs.end(), [field](const Figures& a, const Figures& b) { return a.*field < b.*field; });
  return runs[runs.size() / 2].*field;
}

}  // namespace

int main() {
  Display* d = getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
  if (!d) {
    std::printf("bench_startup: skipped (needs an X display)\n");
    return 0;
  }
  XSetErrorHandler(IgnoreXError);
  // On the first monitor, the one the full-screen mode records.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kScreenColour;
  const Window painted = XCreateWindow(d, DefaultRootWindow(d), 0, 0, kPaintedWidth, kPaintedHeight, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(d, painted);
  XTestFakeMotionEvent(d, -1, 2 * kMonitorWidth - 40, kMonitorHeight - 40, CurrentTime);
  XSync(d, False);

  std::string pattern = (fs::temp_directory_path() / "velmaris-startup-bench-XXXXXX").string();
  const fs::path scratch = mkdtemp(pattern.data());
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
