#include "tests/support/StrutPanel.h"

// Xlib last: its macros would rename words of the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

StrutPanel::StrutPanel(int left, int right, int height, bool partial) : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  const int screen = DefaultScreen(display_);
  const int rootHeight = DisplayHeight(display_, screen);
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), left, rootHeight - height,
                                static_cast<unsigned>(right - left), static_cast<unsigned>(height), 0, 0, 0x404040);
  const Atom dock = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_DOCK", False);
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
  if (partial) {
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, left, right - 1};
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
  } else {
    const long strut[4] = {0, 0, 0, height};
    XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
  }
  XMapWindow(display_, window_);
  XFlush(display_);
}

StrutPanel::~StrutPanel() {
  if (!display_) return;
  if (window_) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

namespace {

// Whether the root's _NET_CLIENT_LIST names `window`.
bool InClientList(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_CLIENT_LIST", False), 0,
                         4096, False, XA_WINDOW, &type, &format, &count, &after, &data) != Success)
    return false;
  bool listed = false;
  for (unsigned long i = 0; data && i < count; ++i) listed = listed || reinterpret_cast<Window*>(data)[i] == window;
  if (data) XFree(data);
  return listed;
}

// Whether the window manager has taken `window` in: it gives each window it manages its frame's
// extents.
bool Managed(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) != Success)
    return false;
  if (data) XFree(data);
  return count == 4;
}

}  // namespace

bool StrutPanel::IsListed() const {
  if (!display_ || !window_) return false;
  // A window id comes back with a new connection: until the manager has seen the window of an
  // earlier connection with the same id go (its own probe, say), the list still names that one.
  return Managed(display_, window_) && InClientList(display_, window_);
}
