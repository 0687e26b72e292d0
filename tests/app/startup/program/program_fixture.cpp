#include "tests/app/startup/program/program_fixture.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/engine/window_helper/eventually.h"
#include "tests/support/XTestInput.h"
#include "tests/support/bound_child.h"
#include "tests/support/x_errors.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace program_test {

Folders::Folders(const fs::path& root, const fs::path& runtime) : root(root), runtime(runtime) {
  fs::create_directories(root / ".config");
  fs::create_directories(root / ".local/share");
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
}

void Folders::WriteSettings(const std::string& ini) const {
  fs::create_directories(DataFolder());
  std::ofstream(DataFolder() / "setting.ini") << ini;
}

POINT StartButton(const RECT& main) { return POINT{main.right - 16 - 78, main.top + 41 + 35}; }
POINT StopButton(const RECT& main) { return POINT{main.right - 16 - 38, main.top + 41 + 35}; }
POINT CloseButton(const RECT& main) { return POINT{main.right - 12 - 8, main.top + 20}; }
POINT MaxButton(const RECT& main) { return POINT{main.right - 12 - 16 - 8 - 8, main.top + 20}; }
POINT MinButton(const RECT& main) { return POINT{main.right - 12 - 2 * (16 + 8) - 8, main.top + 20}; }
POINT MenuButton(const RECT& main) { return POINT{main.right - 12 - 3 * (16 + 8) - 8, main.top + 20}; }
POINT BoxOkButton(const RECT& box) { return POINT{box.right - 7 - 30 - 40, box.bottom - 7 - 20 - 15}; }

unsigned long ScreenPixel(int x, int y) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
  if (image) XDestroyImage(image);
  XCloseDisplay(display);
  return pixel;
}

std::vector<unsigned long> ScreenArea(const RECT& area) {
  std::vector<unsigned long> pixels;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return pixels;
  const int width = area.right - area.left, height = area.bottom - area.top;
  XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top, width, height, AllPlanes, ZPixmap);
  if (image) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
  }
  XCloseDisplay(display);
  return pixels;
}

RECT ToolSwitch(const RECT& main, int row) {
  const LONG left = main.left + 120 + 300 - 16 - 10 - 36;
  const LONG top = main.top + 310 + 32 * row + 7;
  return RECT{left, top, left + 36, top + 18};
}

POINT Middle(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

std::map<unsigned long, ShownWindow> ShownWindowsOfTheProgram() {
  std::map<unsigned long, ShownWindow> shown;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return shown;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      XClassHint hint{};
      if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
      if (!XGetClassHint(d, children[i], &hint)) continue;
      if (hint.res_class && std::string(hint.res_class) == "ClsVelmarisKorbLy")
        shown[children[i]] = ShownWindow{RECT{a.x, a.y, a.x + a.width, a.y + a.height}, a.override_redirect != 0};
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return shown;
}

void MoveWindowOnTheServer(HWND window, int x, int y) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  XMoveWindow(d, static_cast<Window>(reinterpret_cast<std::uintptr_t>(window)), x, y);
  XSync(d, False);
  XCloseDisplay(d);
}

PointerGrabbedFrom::PointerGrabbedFrom(HWND window) : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  XSelectInput(display_, static_cast<Window>(reinterpret_cast<std::uintptr_t>(window)),
               EnterWindowMask | LeaveWindowMask);
  XSync(display_, False);
}

PointerGrabbedFrom::~PointerGrabbedFrom() {
  if (display_) XCloseDisplay(display_);
}

bool PointerGrabbedFrom::Now() {
  if (!display_) return false;
  // Once the server answers, every crossing it reported before is queued.
  XSync(display_, False);
  while (XPending(display_)) {
    XEvent e;
    XNextEvent(display_, &e);
    if (e.type == LeaveNotify) grabbed_ = e.xcrossing.mode == NotifyGrab;
    else if (e.type == EnterNotify) grabbed_ = false;
  }
  return grabbed_;
}

std::vector<POINT> PopupCorners() {
  std::vector<POINT> corners;
  for (const auto& [window, shown] : ShownWindowsOfTheProgram())
    if (shown.placedByItself) corners.push_back(POINT{shown.rect.left, shown.rect.top});
  return corners;
}

namespace {

bool IsOurs(Display* d, Window w) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  const bool ours = hint.res_class && std::string(hint.res_class) == "ClsVelmarisKorbLy";
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return ours;
}

// Below a window that is not the program's (the root, a manager's frame), the program's shown
// windows that are not inside another of its windows.
void CollectTopLevel(Display* d, Window under, std::map<unsigned long, RECT>& rects) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, under, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
    if (!IsOurs(d, children[i])) {
      CollectTopLevel(d, children[i], rects);
      continue;
    }
    int x = 0, y = 0;
    Window child = 0;
    if (XTranslateCoordinates(d, children[i], root, 0, 0, &x, &y, &child))
      rects[children[i]] = RECT{x, y, x + a.width, y + a.height};
  }
  if (children) XFree(children);
}

}  // namespace

std::string DescribeWindowsAt(int x, int y) {
  std::ostringstream out;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return "no display";
  Window root = 0, parent = 0, child = 0;
  Window* children = nullptr;
  unsigned count = 0, mask = 0;
  int rootX = 0, rootY = 0, winX = 0, winY = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
  out << "pointer at " << rootX << "," << rootY << " holding 0x" << std::hex << mask << std::dec << "; windows at "
      << x << "," << y << ", top first:";
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = count; i-- > 0;) {
      XWindowAttributes a{};
      if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
      if (x < a.x || y < a.y || x >= a.x + a.width || y >= a.y + a.height) continue;
      XClassHint hint{};
      char* title = nullptr;
      XGetClassHint(d, children[i], &hint);
      XFetchName(d, children[i], &title);
      out << "\n  0x" << std::hex << children[i] << std::dec << " " << a.width << "x" << a.height << "+" << a.x << "+"
          << a.y << " class=" << (hint.res_class ? hint.res_class : "-") << " title=" << (title ? title : "-")
          << (a.override_redirect ? " placed-by-itself" : "") << (a.c_class == InputOnly ? " input-only" : "");
      if (hint.res_name) XFree(hint.res_name);
      if (hint.res_class) XFree(hint.res_class);
      if (title) XFree(title);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return out.str();
}

std::map<unsigned long, RECT> TopLevelWindows() {
  std::map<unsigned long, RECT> windows;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return windows;
  CollectTopLevel(d, DefaultRootWindow(d), windows);
  XCloseDisplay(d);
  return windows;
}

std::vector<RECT> TopLevelRects() {
  std::vector<RECT> rects;
  for (const auto& [window, rect] : TopLevelWindows()) rects.push_back(rect);
  return rects;
}

std::vector<POINT> TopLevelCorners() {
  std::vector<POINT> corners;
  for (const RECT& r : TopLevelRects()) corners.push_back(POINT{r.left, r.top});
  return corners;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool IsListed(const Folders& folders, const fs::path& file) {
  return ReadAll(folders.DataFolder() / "data-info-files.xml").find(file.filename().string()) != std::string::npos;
}

HWND FindBox() { return FindWindowW(kClass, L"提示"); }

HWND ShownWindowTitled(const wchar_t* title) {
  const HWND hwnd = FindWindowW(nullptr, title);
  return hwnd && IsWindowVisible(hwnd) ? hwnd : nullptr;
}

namespace {

pid_t Start(const Folders& f, const std::string& program) {
  std::vector<std::string> env = {"HOME=" + f.root.string(), "XDG_CONFIG_HOME=" + (f.root / ".config").string(),
                                  "XDG_DATA_HOME=" + (f.root / ".local/share").string(),
                                  "XDG_RUNTIME_DIR=" + f.runtime.string(), "LANG=C.UTF-8"};
  // The web engine's sandbox as the test run set it (off for root runs), and the memory and renderer
  // settings the run shares the machine's cores out with. A variable the run sets itself replaces
  // the inherited one.
  const auto setByRun = [&f](const std::string& name) {
    for (const std::string& given : f.environment)
      if (given.rfind(name + "=", 0) == 0) return true;
    return false;
  };
  for (const char* name : {"DISPLAY", "PATH", "PULSE_SERVER", "XAUTHORITY", "QTWEBENGINE_DISABLE_SANDBOX",
                           "LP_NUM_THREADS", "GLIBC_TUNABLES"})
    if (const char* value = getenv(name); value && !setByRun(name)) env.push_back(std::string(name) + "=" + value);
  env.insert(env.end(), f.environment.begin(), f.environment.end());
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  return SpawnBoundChild(argv, envp.data());
}

}  // namespace

void ProgramTest::SetUp() {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "needs the test X server";
  KeepXErrorsFromEndingTheProcess();
  // The pointer rests where the test before left it: over the place of the start button, it shows
  // hovered on the new main window and the window never looks drawn.
  XTestInput().MovePointer(3839, 1079);
  std::string pattern = (fs::temp_directory_path() / "velmaris-program-XXXXXX").string();
  scratch_ = mkdtemp(pattern.data());
}

void ProgramTest::TearDown() {
  for (pid_t pid : started_) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  std::error_code error;
  if (!scratch_.empty()) fs::remove_all(scratch_, error);
}

pid_t ProgramTest::StartTracked(const Folders& f, const std::string& program) {
  const pid_t pid = Start(f, program);
  if (pid > 0) started_.push_back(pid);
  return pid;
}

int ProgramTest::Ended(pid_t pid) {
  int status = 0;
  pid_t waited = 0;
  // A program that does not end stays in the started list, for the teardown to kill.
  if (!Eventually([&] { return (waited = waitpid(pid, &status, WNOHANG)) != 0; }, std::chrono::seconds(60))) {
    ADD_FAILURE() << "the program did not end";
    return -1;
  }
  std::erase(started_, pid);
  if (waited != pid) return -1;
  if (WIFSIGNALED(status)) ADD_FAILURE() << "the program ended by signal " << WTERMSIG(status);
  if (!WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

HWND ProgramTest::WaitForDrawnMainWindow(RECT& rc) {
  const HWND main = WaitForWindow(kTitle, kClass, kStartTimeoutMs);
  if (!main) return nullptr;
  const bool drawn = Eventually([&] {
    if (!IsWindowVisible(main) || !GetWindowRect(main, &rc)) return false;
    const POINT start = StartButton(rc);
    return ScreenPixel(start.x, start.y) == kStartBlue;
  });
  return drawn ? main : nullptr;
}

void ProgramTest::StartDrawn(const char* settings) {
  run_.folders.emplace(scratch_ / "home", scratch_ / "runtime");
  if (settings) run_.folders->WriteSettings(settings);
  run_.pid = StartTracked(*run_.folders);
  ASSERT_GT(run_.pid, 0);
  run_.main = WaitForDrawnMainWindow(run_.rc);
  ASSERT_NE(run_.main, nullptr);
}

void ProgramTest::EndTheRun() {
  ASSERT_EQ(kill(run_.pid, SIGTERM), 0);
  EXPECT_EQ(Ended(run_.pid), 0);
}

fs::path ProgramTest::StartRecording(XTestInput& input, const Folders& folders, const RECT& rc) {
  const POINT start = StartButton(rc);
  input.Click(start.x, start.y);
  const fs::path videos = folders.Videos();
  if (!Eventually([&] { return fs::is_directory(videos) && !fs::is_empty(videos); }, std::chrono::seconds(60)))
    return {};
  const fs::path file = fs::directory_iterator(videos)->path();
  const POINT stop = StopButton(rc);
  const bool running = Eventually([&] { return fs::file_size(file) > 0; }, std::chrono::seconds(60)) &&
                       Eventually([&] { return ScreenPixel(stop.x, stop.y) == kStopRed; });
  return running ? file : fs::path();
}

}  // namespace program_test
