#pragma once
// What the benchmarks that run the real program share: starting it with folders of its own and the
// settings a former run left, finding its main window on the test X server (no window manager),
// reading the screen and clicking.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace bench {

namespace program {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline constexpr auto kGiveUp = std::chrono::seconds(60);
inline constexpr auto kPoll = std::chrono::milliseconds(5);
inline constexpr int kMonitorWidth = 1920, kMonitorHeight = 1080;
inline constexpr unsigned long kStartBlue = 0x2E8BFF;
inline constexpr unsigned long kStopRed = 0xFF5158;
inline constexpr char kTitle[] = "Velmaris(联运版)";
inline const fs::path kDataFolder = ".local/share/VelmarisKorbLy";
// The main window's preview: right of its 420-pixel settings column, under the caption and the
// record bar (151 pixels).
inline constexpr int kPreviewLeft = 420, kPreviewTop = 151;

inline bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = Clock::now() + kGiveUp;
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

// The preview converts colours on its way (YUV and back): near is close enough.
inline bool Near(unsigned long a, unsigned long b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 8 || d < -8) return false;
  }
  return true;
}

inline unsigned long Pixel(Display* d, int x, int y) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
  if (image) XDestroyImage(image);
  return pixel;
}

inline bool AreaHolds(Display* d, const XRectangle& area, unsigned long colour) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), area.x, area.y, area.width, area.height, AllPlanes, ZPixmap);
  if (!image) return false;
  bool found = false;
  for (int y = 0; y < area.height && !found; y += 2)
    for (int x = 0; x < area.width && !found; x += 2) found = Near(XGetPixel(image, x, y) & 0xFFFFFF, colour);
  XDestroyImage(image);
  return found;
}

// The top-level windows: the window manager's list of clients where one runs, else the root's
// children.
inline std::vector<Window> TopLevels(Display* d) {
  std::vector<Window> found;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST", False), 0, 4096, False,
                         XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
      data && items > 0) {
    const auto* windows = reinterpret_cast<const Window*>(data);
    found.assign(windows, windows + items);
  }
  if (data) XFree(data);
  if (!found.empty()) return found;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) && children)
    found.assign(children, children + count);
  if (children) XFree(children);
  return found;
}

// The shown top-level window titled as the main window, with where it is now on the screen.
inline Window FindMain(Display* d, XRectangle& where) {
  const Atom name = XInternAtom(d, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  for (Window w : TopLevels(d)) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, name, 0, 256, False, utf8, &type, &format, &items, &after, &data) != Success || !data)
      continue;
    const bool titled = std::string(reinterpret_cast<char*>(data), items) == kTitle;
    XFree(data);
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window child = 0;
    if (titled && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable &&
        XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child)) {
      where = XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(a.width),
                         static_cast<unsigned short>(a.height)};
      return w;
    }
  }
  return 0;
}

// openbox on the test display, for what only a window manager does (iconifying a minimised
// window); -1 when it did not announce itself. The caller ends it by its process id.
inline pid_t StartWindowManager(Display* d) {
  char program[] = "openbox";
  char* argv[] = {program, nullptr};
  pid_t pid = -1;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return -1;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  const bool announced = WaitFor([&] {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool there = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &items, &after, &data) == Success &&
                       items == 1;
    if (data) XFree(data);
    return there;
  });
  return announced ? pid : -1;
}

// The record bar's start button, and the stop button its right half becomes while recording.
inline int StartX(const XRectangle& w) { return w.x + w.width - 16 - 78; }
inline int StopX(const XRectangle& w) { return w.x + w.width - 16 - 38; }
inline int BarY(const XRectangle& w) { return w.y + 41 + 35; }

// The main window is shown, then centred: it is where it stays once its start button is drawn.
inline bool WaitForMainWindowDrawn(Display* d, XRectangle& where) {
  return WaitFor([&] { return FindMain(d, where) && Pixel(d, StartX(where), BarY(where)) == kStartBlue; });
}

inline XRectangle PreviewArea(const XRectangle& w) {
  return XRectangle{static_cast<short>(w.x + kPreviewLeft), static_cast<short>(w.y + kPreviewTop),
                    static_cast<unsigned short>(w.width - kPreviewLeft),
                    static_cast<unsigned short>(w.height - kPreviewTop)};
}


// The pointer is parked on the second monitor afterwards, away from what is measured.
inline void Click(Display* d, int x, int y) {
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XTestFakeMotionEvent(d, -1, 2 * kMonitorWidth - 40, kMonitorHeight - 40, CurrentTime);
  XSync(d, False);
}

inline std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The program (its output silenced: the engine's log would bury the figures) with HOME and the XDG
// folders under `home` and `settings` as "setting.ini"; -1 when it did not start.
inline pid_t StartProgram(const char* program, const fs::path& home, const std::string& settings) {
  fs::create_directories(home / kDataFolder);
  fs::create_directories(home / ".config");
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  std::ofstream(home / kDataFolder / "setting.ini") << settings;
  std::vector<std::string> env = {"HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
                                  "XDG_DATA_HOME=" + (home / ".local/share").string(),
                                  "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "LANG=C.UTF-8"};
  for (const char* n : {"DISPLAY", "PATH", "PULSE_SERVER", "XAUTHORITY"})
    if (const char* v = getenv(n)) env.push_back(std::string(n) + "=" + v);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program), nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program, &files, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

// The first file of the folder with bytes in it.
inline bool FirstWrittenFile(const fs::path& folder, fs::path* file) {
  std::error_code e;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, e)) {
    if (entry.file_size(e) == 0) continue;
    *file = entry.path();
    return true;
  }
  return false;
}

// The top-left quarter of the first monitor (the one the full-screen mode records), painted one
// colour by a window of the caller's, which the main window centred on that monitor leaves free;
// the pointer is parked on the second monitor.
inline Window PaintCorner(Display* d, unsigned long colour) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = colour;
  const Window painted = XCreateWindow(d, DefaultRootWindow(d), 0, 0, kMonitorWidth / 4, kMonitorHeight / 4, 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel,
                                       &attributes);
  XMapRaised(d, painted);
  XTestFakeMotionEvent(d, -1, 2 * kMonitorWidth - 40, kMonitorHeight - 40, CurrentTime);
  XSync(d, False);
  return painted;
}

// A new scratch folder under the temporary folder, named after the benchmark.
inline fs::path MakeScratch(const std::string& name) {
  std::string pattern = (fs::temp_directory_path() / ("velmaris-" + name + "-XXXXXX")).string();
  return mkdtemp(pattern.data());
}

// Windows of the program come and go while they are looked at (the splash, the loading window).
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The test display, its errors ignored; null, with the benchmark said to be skipped, without one.
inline Display* OpenTestDisplay(const char* bench) {
  Display* d = getenv("DISPLAY") ? XOpenDisplay(nullptr) : nullptr;
  if (!d) {
    std::printf("%s: skipped (needs an X display)\n", bench);
    return nullptr;
  }
  XSetErrorHandler(IgnoreXError);
  return d;
}

}  // namespace program

}  // namespace bench
