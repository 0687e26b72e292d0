#include "tests/engine/window_helper/WindowManagerRun.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/bound_child.h"

extern char** environ;

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kPollStep = std::chrono::milliseconds(50);
constexpr auto kRemapPeriod = std::chrono::seconds(1);

// The windows a root-window property names.
std::vector<Window> RootWindows(Display* d, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 4096, False, XA_WINDOW, &type,
                         &format, &count, &after, &data) != Success || !data)
    return {};
  const Window* windows = reinterpret_cast<const Window*>(data);
  std::vector<Window> list(windows, windows + count);
  XFree(data);
  return list;
}

bool ManagerAnnounced(Display* d) { return RootWindows(d, "_NET_SUPPORTING_WM_CHECK").size() == 1; }

bool Lists(Display* d, Window window) {
  const auto list = RootWindows(d, "_NET_CLIENT_LIST");
  return std::find(list.begin(), list.end(), window) != list.end();
}

// The manager announces itself before it takes windows in; a window mapped in between can stay
// unmanaged. Maps a probe window (again each second) until the manager lists it.
bool ManagerTakesWindows(Display* d, std::chrono::steady_clock::time_point deadline) {
  const Window probe = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  bool listed = false;
  auto remap = std::chrono::steady_clock::now();
  while (!(listed = Lists(d, probe)) && std::chrono::steady_clock::now() < deadline) {
    if (std::chrono::steady_clock::now() >= remap) {
      XMapWindow(d, probe);
      XSync(d, False);
      remap += kRemapPeriod;
    }
    std::this_thread::sleep_for(kPollStep);
  }
  XDestroyWindow(d, probe);
  XSync(d, False);
  return listed;
}

}  // namespace

WindowManagerRun::WindowManagerRun() {
  // A manager that ended before leaves its announcement behind: wait for a fresh one.
  if (Display* d = XOpenDisplay(nullptr)) {
    XDeleteProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False));
    XCloseDisplay(d);
  }
  char program[] = "openbox";
  char noSession[] = "--sm-disable";
  char* argv[] = {program, noSession, nullptr};
  pid_ = SpawnBoundChild(argv, environ);
  if (pid_ <= 0) return;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (!(running_ = ManagerAnnounced(d)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kPollStep);
  running_ = running_ && ManagerTakesWindows(d, deadline);
  XCloseDisplay(d);
}

WindowManagerRun::~WindowManagerRun() {
  LetGo();
  EndBoundChild(pid_);
}

bool WindowManagerRun::Hold() {
  if (pid_ <= 0 || held_) return held_;
  held_ = kill(pid_, SIGSTOP) == 0;
  return held_;
}

void WindowManagerRun::LetGo() {
  if (!held_) return;
  kill(pid_, SIGCONT);
  held_ = false;
}
