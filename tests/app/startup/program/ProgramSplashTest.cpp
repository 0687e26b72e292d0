// The loading splash of the real program: gone from the screen before the main window maps, and
// gone with the recorder when the recorder is killed while the splash is up.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "foundation/process/window_helpers.h"
#include "platform/win32/process/window_functions.h"
#include "tests/app/startup/program/program_fixture.h"
#include "tests/engine/window_helper/eventually.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x11_text_property.h"

namespace {

using namespace program_test;

constexpr char kSplashProgram[] = "VuDirorAdidezo";
constexpr char kMainTitle[] = "Velmaris(联运版)";
constexpr wchar_t kSplashTitle[] = L"Velmaris";
constexpr wchar_t kSplashClass[] = L"VuDirorAdidezo";
// Where the splash draws its bar, and the bar's colour where it is full.
constexpr int kBarLeft = 40;
constexpr int kBarWidth = 280;
constexpr int kBarTop = 150;
constexpr unsigned long kBarFull = 0x2E8BFF;

bool HasClass(Display* d, Window w, const std::string& wanted) {
  XClassHint hint{};
  if (!XGetClassHint(d, w, &hint)) return false;
  const bool has = (hint.res_class && wanted == hint.res_class) || (hint.res_name && wanted == hint.res_name);
  if (hint.res_name) XFree(hint.res_name);
  if (hint.res_class) XFree(hint.res_class);
  return has;
}


// The children of a process that run the program, by their /proc entries.
std::optional<pid_t> ChildRunning(pid_t parent, const std::string& program) {
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: comm may hold spaces, so read after its last parenthesis.
    const size_t close = line.rfind(')');
    if (close == std::string::npos || line.find('(') == std::string::npos) continue;
    const std::string comm = line.substr(line.find('(') + 1, close - line.find('(') - 1);
    char state = 0;
    pid_t ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2) continue;
    if (ppid == parent && program.starts_with(comm)) return static_cast<pid_t>(std::stoi(name));
  }
  return std::nullopt;
}

// Whether the process is gone or only waits to be reaped.
bool Gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t close = line.rfind(')');
  return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

using SplashTest = ProgramTest;

TEST_F(SplashTest, TheSplashLeavesTheScreenBeforeTheMainWindowMaps) {
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  ASSERT_GT(StartTracked(folders), 0);

  std::set<Window> splash;
  bool splashShown = false, splashGone = false, mainMapped = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (!mainMapped && std::chrono::steady_clock::now() < deadline) {
    if (!XPending(d)) {
      pollfd fd{ConnectionNumber(d), POLLIN, 0};
      poll(&fd, 1, 200);
      continue;
    }
    XEvent e{};
    XNextEvent(d, &e);
    if (e.type == MapNotify) {
      if (HasClass(d, e.xmap.window, kSplashProgram)) {
        splash.insert(e.xmap.window);
        splashShown = true;
      } else if (HasClass(d, e.xmap.window, "ClsVelmarisKorbLy") && Utf8WindowProperty(d, e.xmap.window, "_NET_WM_NAME") == kMainTitle) {
        mainMapped = true;
        EXPECT_TRUE(!splashShown || splashGone) << "the main window mapped while the splash was up";
      }
    } else if (e.type == UnmapNotify && splash.contains(e.xunmap.window)) {
      splashGone = true;
    } else if (e.type == DestroyNotify && splash.contains(e.xdestroywindow.window)) {
      splashGone = true;
    }
  }
  XCloseDisplay(d);
  EXPECT_TRUE(mainMapped);
  EXPECT_TRUE(splashShown) << "the splash never showed";
}

// The splash's bar, once it shows the start-up's first step (30 of 100), is drawn full at a fifth
// of its length: before the main window is shown, not at 0 until then.
TEST_F(SplashTest, TheSplashShowsTheStartUpsStepsBeforeTheMainWindowShows) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  ASSERT_GT(StartTracked(folders), 0);
  const HWND splash = WaitForWindow(kSplashTitle, kSplashClass, kStartTimeoutMs);
  ASSERT_NE(splash, nullptr);
  bool stepShown = false;
  const bool mainShown = Eventually([&] {
    RECT rc{};
    if (!stepShown && IsWindowVisible(splash) && GetWindowRect(splash, &rc))
      stepShown = ScreenPixel(rc.left + kBarLeft + kBarWidth / 5, rc.top + kBarTop + 2) == kBarFull;
    const HWND main = FindWindowW(kClass, kTitle);
    return main && IsWindowVisible(main);
  }, std::chrono::seconds(60));
  EXPECT_TRUE(mainShown);
  EXPECT_TRUE(stepShown) << "the splash's bar stayed empty until the main window showed";
}

TEST_F(SplashTest, TheSplashEndsWhenTheRecorderIsKilledWhileItIsUp) {
  Folders folders(scratch_ / "home", scratch_ / "runtime");
  const pid_t recorder = StartTracked(folders);
  ASSERT_GT(recorder, 0);
  std::optional<pid_t> splash;
  ASSERT_TRUE(Eventually([&] { return (splash = ChildRunning(recorder, kSplashProgram)).has_value(); },
                         std::chrono::seconds(60)));
  // Held still, the recorder cannot tell the splash to go: only its death can end it now.
  kill(recorder, SIGSTOP);
  ASSERT_FALSE(Gone(*splash)) << "the splash ended before the recorder was killed";
  kill(recorder, SIGKILL);
  waitpid(recorder, nullptr, 0);
  std::erase(started_, recorder);
  EXPECT_TRUE(Eventually([&] { return Gone(*splash); }, std::chrono::seconds(30)));
  if (!Gone(*splash)) kill(*splash, SIGKILL);
}

}  // namespace
