#include "tests/support/root_watch.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "tests/support/x11_text_property.h"

RootWatch::RootWatch() : display_(XOpenDisplay(nullptr)) {
  if (!display_) return;
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
  XSync(display_, False);
}

RootWatch::~RootWatch() {
  if (display_) XCloseDisplay(display_);
}

void RootWatch::Read() {
  while (display_ && XPending(display_)) {
    XEvent e;
    XNextEvent(display_, &e);
    if (e.type == MapNotify) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(display_, e.xmap.window, &a))
        mapped_.push_back({e.xmap.window, Utf8WindowProperty(display_, e.xmap.window, "_NET_WM_NAME"),
                           RECT{a.x, a.y, a.x + a.width, a.y + a.height}});
    } else if (e.type == UnmapNotify) {
      unmapped_.push_back(e.xunmap.window);
    }
  }
}

bool RootWatch::MappedAndUnmapped(const std::string& name, RECT& place) {
  Read();
  for (const Mapped& m : mapped_)
    if (m.name == name) {
      place = m.place;
      return std::find(unmapped_.begin(), unmapped_.end(), m.window) != unmapped_.end();
    }
  return false;
}

std::vector<RECT> RootWatch::MappedPlaces(unsigned long window) {
  Read();
  std::vector<RECT> places;
  for (const Mapped& m : mapped_)
    if (m.window == window) places.push_back(m.place);
  return places;
}
