// How quickly the real program gets going, as a user sees it, with its resident memory: start to
// main window shown, to first preview frame, click on the start button to first bytes on disk,
// click on the stop button to the file listed. Median of three runs, each with fresh folders, on
// the test X server (no window manager) with the left-hand monitor painted one colour, which the
// preview of the full-screen mode shows once its first frame arrives.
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

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr auto kGiveUp = std::chrono::seconds(120);
constexpr unsigned long kScreenColour = 0x3366CC;
constexpr unsigned long kStartBlue = 0x2E8BFF;
constexpr unsigned long kStopRed = 0xFF5158;
constexpr char kTitle[] = "Velmaris(联运版)";

struct Figures {
  double mainWindowMs = 0, previewMs = 0, firstBytesMs = 0, listedMs = 0;
  long residentIdleKiB = 0, residentRecordingKiB = 0;
};

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + kGiveUp;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

unsigned long Pixel(Display* d, int x, int y) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
  if (image) XDestroyImage(image);
  return pixel;
}

// The shown top-level window titled as the main window.
Window FindMain(Display* d) {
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
    if (XGetWindowProperty(d, children[i], name, 0, 256, False, utf8, &type, &format, &items, &after, &data) == Success &&
        data) {
      XWindowAttributes a{};
      if (std::string(reinterpret_cast<char*>(data), items) == kTitle && XGetWindowAttributes(d, children[i], &a) &&
          a.map_state == IsViewable)
        found = children[i];
      XFree(data);
    }
  }
  if (children) XFree(children);
  return found;
}

void Click(Display* d, int x, int y) {
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XTestFakeMotionEvent(d, -1, 3800, 1000, CurrentTime);
  XSync(d, False);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

pid_t Start(const fs::path& home) {
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  std::vector<std::string> env = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                  "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                  "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "LANG=C.UTF-8"};
  for (const char* n : {"DISPLAY", "PATH", "PULSE_SERVER", "XAUTHORITY"})
    if (const char* v = getenv(n)) env.push_back(std::string(n) + "=" + v);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(VELMARIS_PROGRAM), nullptr};
  pid_t pid = -1;
  return posix_spawn(&pid, VELMARIS_PROGRAM, nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

bool RunOnce(Display* d, const fs::path& home, Figures& f) {
  const auto started = Clock::now();
  const pid_t pid = Start(home);
  if (pid <= 0) return false;
  Window main = 0;
  bool ok = WaitFor([&] { return (main = FindMain(d)) != 0; });
  f.mainWindowMs = MsSince(started);
  // Onto the right-hand monitor, so the preview shows the painted left-hand one.
  int x = 0, y = 0;
  if (ok) {
    XMoveWindow(d, main, 1920 + 200, 100);
    XSync(d, False);
    Window child = 0;
    ok = WaitFor([&] {
      XTranslateCoordinates(d, main, DefaultRootWindow(d), 0, 0, &x, &y, &child);
      return x == 1920 + 200;
    });
  }
  ok = ok && WaitFor([&] { return Pixel(d, x + 661, y + 286) == kScreenColour; });
  f.previewMs = MsSince(started);
  ok = ok && WaitFor([&] { return Pixel(d, x + 902 - 16 - 78, y + 76) == kStartBlue; });
  f.residentIdleKiB = ResidentKiB(pid);

  const fs::path videos = home / "Videos" / kTitle;
  fs::path file;
  auto clicked = Clock::now();
  if (ok) Click(d, x + 902 - 16 - 78, y + 76);
  ok = ok && WaitFor([&] {
         if (!fs::is_directory(videos) || fs::is_empty(videos)) return false;
         file = fs::directory_iterator(videos)->path();
         std::error_code e;
         return fs::file_size(file, e) > 0;
       });
  f.firstBytesMs = MsSince(clicked);
  ok = ok && WaitFor([&] { return Pixel(d, x + 902 - 16 - 38, y + 76) == kStopRed; });
  f.residentRecordingKiB = ResidentKiB(pid);
  clicked = Clock::now();
  if (ok) Click(d, x + 902 - 16 - 38, y + 76);
  const fs::path list = home / ".local/share/VelmarisKorbLy/data-info-files.xml";
  ok = ok && WaitFor([&] { return ReadAll(list).find(file.filename().string()) != std::string::npos; });
  f.listedMs = MsSince(clicked);

  kill(pid, ok ? SIGTERM : SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <class T>
T Median(std::vector<Figures>& runs, T Figures::*field) {
  std::sort(runs.begin(), runs.end(), [field](const Figures& a, const Figures& b) { return a.*field < b.*field; });
  return runs[runs.size() / 2].*field;
}

}  // namespace

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "startup bench: no X display\n");
    return 1;
  }
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = kScreenColour;
  const Window painted = XCreateWindow(d, DefaultRootWindow(d), 0, 0, 1920, 1080, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(d, painted);
  XTestFakeMotionEvent(d, -1, 3800, 1000, CurrentTime);
  XSync(d, False);

  std::string pattern = (fs::temp_directory_path() / "velmaris-startup-bench-XXXXXX").string();
  const fs::path scratch = mkdtemp(pattern.data());
  std::vector<Figures> runs;
  bool ok = true;
  for (int i = 0; i < kRuns && ok; ++i) {
    Figures f;
    ok = RunOnce(d, scratch / std::to_string(i), f);
    runs.push_back(f);
  }
  std::error_code e;
  fs::remove_all(scratch, e);
  XDestroyWindow(d, painted);
  XCloseDisplay(d);
  if (!ok) {
    std::fprintf(stderr, "startup bench: a run did not finish\n");
    return 1;
  }
  std::printf("start to main window shown:      %8.1f ms (median of %d)\n", Median(runs, &Figures::mainWindowMs), kRuns);
  std::printf("start to first preview frame:    %8.1f ms\n", Median(runs, &Figures::previewMs));
  std::printf("start click to first bytes:      %8.1f ms\n", Median(runs, &Figures::firstBytesMs));
  std::printf("stop click to file listed:       %8.1f ms\n", Median(runs, &Figures::listedMs));
  std::printf("resident memory, idle:           %8ld KiB\n", Median(runs, &Figures::residentIdleKiB));
  std::printf("resident memory, recording:      %8ld KiB\n", Median(runs, &Figures::residentRecordingKiB));
  return 0;
}
