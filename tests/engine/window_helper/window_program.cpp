// Shows one window: window_program CLASS TITLE RRGGBB X Y WIDTH HEIGHT [tool]
// Prints "ready <window id>" once the window is shown; then reads commands from its input, one
// per line: "title <text>" sets the title, "iconify" minimises it, "restore" shows it again,
// "move <x> <y>" moves it, "resize <width> <height>" sizes it, "close" destroys it; ends at end of
// input.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void SetTitle(Display* d, Window w, const std::string& title) {
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  XStoreName(d, w, title.c_str());
  XSync(d, False);
}

void WaitMapped(Display* d, Window w) {
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && e.xmap.window == w) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) return 2;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const unsigned long rgb = std::strtoul(argv[3], nullptr, 16);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), std::atoi(argv[4]), std::atoi(argv[5]),
                                       static_cast<unsigned>(std::atoi(argv[6])), static_cast<unsigned>(std::atoi(argv[7])),
                                       0, 0, rgb);
  XClassHint hint{argv[1], argv[1]};
  XSetClassHint(d, w, &hint);
  const long pid = getpid();
  XChangeProperty(d, w, XInternAtom(d, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  if (argc > 8 && std::strcmp(argv[8], "tool") == 0) {
    const Atom type = XInternAtom(d, "_NET_WM_WINDOW_TYPE_UTILITY", False);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
  }
  // Keep the position asked for even under a window manager.
  XSizeHints size{};
  size.flags = USPosition | PPosition;
  size.x = std::atoi(argv[4]);
  size.y = std::atoi(argv[5]);
  XSetWMNormalHints(d, w, &size);
  SetTitle(d, w, argv[2]);
  XSelectInput(d, w, StructureNotifyMask);
  XMapRaised(d, w);
  WaitMapped(d, w);
  XSync(d, False);
  std::printf("ready %lu\n", w);
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.rfind("title ", 0) == 0) SetTitle(d, w, line.substr(6));
    if (line == "iconify") XIconifyWindow(d, w, DefaultScreen(d));
    if (line == "restore") XMapRaised(d, w);
    if (line == "close") XDestroyWindow(d, w);
    int x = 0, y = 0;
    if (std::sscanf(line.c_str(), "move %d %d", &x, &y) == 2) XMoveWindow(d, w, x, y);
    if (std::sscanf(line.c_str(), "resize %d %d", &x, &y) == 2 && x > 0 && y > 0)
      XResizeWindow(d, w, static_cast<unsigned>(x), static_cast<unsigned>(y));
    XSync(d, False);
    std::printf("done\n");
    std::fflush(stdout);
  }
  XCloseDisplay(d);
  return 0;
}
