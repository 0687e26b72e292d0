#include "platform/win32/monitors/display_monitors.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <map>
#include <mutex>
#include <string>

#include "platform/signals/display_loss.h"

namespace {

// One connection per display name for the whole process, used under one lock. Opening and
// closing connections while other threads use the same extensions races inside Xlib's extension
// bookkeeping (it reads its per-extension display cache without a lock), so the connections used
// for monitor queries are never closed.
struct QueryConnections {
  std::mutex mutex;
  std::map<std::string, Display*> displays;  // guarded by mutex
};

QueryConnections& Connections() {
  static QueryConnections* connections = new QueryConnections();  // lives as long as the process
  return *connections;
}

// Under the lock: the connection for `name` (null takes $DISPLAY), opened on first use.
Display* ConnectionFor(QueryConnections& c, const char* name) {
  const char* resolved = name ? name : XDisplayName(nullptr);
  const std::string key = resolved ? resolved : "";
  auto it = c.displays.find(key);
  if (it != c.displays.end()) return it->second;
  Display* display = OpenXDisplay(name);
  if (display) c.displays.emplace(key, display);
  return display;
}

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
  QueryConnections& connections = Connections();
  std::lock_guard<std::mutex> lock(connections.mutex);
  Display* dpy = ConnectionFor(connections, display);
  if (!dpy) return {};
  std::vector<DisplayMonitor> monitors = RandrMonitors(dpy);
  if (monitors.size() <= 1) {
    std::vector<DisplayMonitor> heads = XineramaMonitors(dpy);
    if (heads.size() > monitors.size()) monitors = std::move(heads);
  }
  if (monitors.empty()) {
    // A server with neither extension still has its one screen; ask it, the cached size is stale
    // once the screen has been resized.
    Window root;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (XGetGeometry(dpy, DefaultRootWindow(dpy), &root, &x, &y, &w, &h, &border, &depth))
      monitors.push_back({"SCREEN", RECT{0, 0, static_cast<LONG>(w), static_cast<LONG>(h)}, true});
  }
  return monitors;
}
