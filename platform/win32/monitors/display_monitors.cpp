#include "platform/win32/monitors/display_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace {

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

std::vector<DisplayMonitor> RandrMonitors(Display* dpy) {
  std::vector<DisplayMonitor> out;
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XRRQueryExtension(dpy, &event, &error) || !XRRQueryVersion(dpy, &major, &minor) ||
      (major < 1 || (major == 1 && minor < 5)))
    return out;
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(dpy, DefaultRootWindow(dpy), True, &count);
  if (!monitors) return out;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& m = monitors[i];
    char* name = m.name != None ? XGetAtomName(dpy, m.name) : nullptr;
    out.push_back({name ? name : "", RECT{m.x, m.y, m.x + m.width, m.y + m.height}, m.primary != 0});
    if (name) XFree(name);
  }
  XRRFreeMonitors(monitors);
  return out;
}

std::vector<DisplayMonitor> XineramaMonitors(Display* dpy) {
  std::vector<DisplayMonitor> out;
  int event = 0, error = 0;
  if (!XineramaQueryExtension(dpy, &event, &error) || !XineramaIsActive(dpy)) return out;
  int count = 0;
  XineramaScreenInfo* heads = XineramaQueryScreens(dpy, &count);
  if (!heads) return out;
  for (int i = 0; i < count; ++i) {
    const XineramaScreenInfo& h = heads[i];
    out.push_back({"XINERAMA" + std::to_string(h.screen_number),
                   RECT{h.x_org, h.y_org, h.x_org + h.width, h.y_org + h.height}, i == 0});
  }
  XFree(heads);
  return out;
}

}  // namespace

std::vector<DisplayMonitor> ListDisplayMonitors(const char* display) {
  std::unique_ptr<Display, DisplayCloser> dpy(XOpenDisplay(display));
  if (!dpy) return {};
  std::vector<DisplayMonitor> monitors = RandrMonitors(dpy.get());
  if (monitors.size() <= 1) {
    std::vector<DisplayMonitor> heads = XineramaMonitors(dpy.get());
    if (heads.size() > monitors.size()) monitors = std::move(heads);
  }
  if (monitors.empty()) {
    // A server with neither extension still has its one screen.
    Screen* s = DefaultScreenOfDisplay(dpy.get());
    monitors.push_back({"SCREEN", RECT{0, 0, WidthOfScreen(s), HeightOfScreen(s)}, true});
  }
  return monitors;
}
