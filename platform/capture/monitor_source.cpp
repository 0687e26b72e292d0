#include "platform/capture/monitor_source.h"

#include <X11/Xlib.h>
#include <pthread.h>
#include <util/platform.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/capture/capture_keys.h"
#include "platform/capture/x11_cursor_overlay.h"
#include "platform/capture/x11_extension_lock.h"
#include "platform/win32/monitors/display_monitors.h"

namespace {

constexpr int kDefaultMonitor = 0;
constexpr char kCaptureThreadName[] = "monitor-capture";
constexpr bool kDefaultCursor = true;
constexpr std::uint32_t kDefaultLeftColor = 0x0000FF;   // red, 0x00BBGGRR
constexpr std::uint32_t kDefaultRightColor = 0xFF0000;  // blue
constexpr int kDefaultRadius = 30;
// Item names read "<label>: <W>x<H> @ <X>,<Y>"; the engine parses size and position from them.
constexpr char kMonitorItemFormat[] = "Display %d: %dx%d @ %d,%d";

std::chrono::nanoseconds FramePeriod() {
  obs_video_info ovi{};
  if (!obs_get_video_info(&ovi) || ovi.fps_num == 0 || ovi.fps_den == 0) return std::chrono::nanoseconds(33333333);
  return std::chrono::nanoseconds(1000000000LL * ovi.fps_den / ovi.fps_num);
}

RECT MonitorArea(int index) {
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  if (index < 0 || static_cast<size_t>(index) >= monitors.size()) return RECT{0, 0, 0, 0};
  return monitors[index].rect;
}

// The part of `area` inside the root window as it is now: the server refuses copies that leave
// it, and Xlib ends the process on such an error. The root is asked each frame because its size
// changes with the monitors.
RECT ClipToRoot(Display* display, const RECT& area) {
  Window root;
  int x = 0, y = 0;
  unsigned int w = 0, h = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth))
    return RECT{0, 0, 0, 0};
  return RECT{std::max<LONG>(0, area.left), std::max<LONG>(0, area.top),
              std::min<LONG>(static_cast<LONG>(w), area.right), std::min<LONG>(static_cast<LONG>(h), area.bottom)};
}

}  // namespace

MonitorSource::MonitorSource(obs_source_t* source, obs_data_t* settings, X11ScreenGrabber::Method method)
    : source_(source), method_(method) {
  obs_source_set_async_unbuffered(source_, true);
  Update(settings);
}

MonitorSource::~MonitorSource() { Hide(); }

void MonitorSource::Update(obs_data_t* settings) {
  Settings s{};
  s.area = MonitorArea(static_cast<int>(obs_data_get_int(settings, kKeyMonitor)));
  s.cursor = obs_data_get_bool(settings, kKeyCaptureCursor);
  s.secondWay = obs_data_get_bool(settings, kKeyCompatibility);
  s.clicks.enabled[0] = obs_data_get_bool(settings, kKeyAnimateLeft);
  s.clicks.enabled[1] = obs_data_get_bool(settings, kKeyAnimateRight);
  s.clicks.color[0] = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyAnimateColorLeft));
  s.clicks.color[1] = static_cast<std::uint32_t>(obs_data_get_int(settings, kKeyAnimateColorRight));
  s.clicks.radius = static_cast<int>(obs_data_get_int(settings, kKeyAnimateRadius));
  std::lock_guard<std::mutex> lock(mutex_);
  settings_ = s;
}

MonitorSource::Settings MonitorSource::Snapshot() {
  std::lock_guard<std::mutex> lock(mutex_);
  return settings_;
}

std::uint32_t MonitorSource::Width() {
  const RECT a = Snapshot().area;
  return static_cast<std::uint32_t>(a.right - a.left);
}

std::uint32_t MonitorSource::Height() {
  const RECT a = Snapshot().area;
  return static_cast<std::uint32_t>(a.bottom - a.top);
}

void MonitorSource::Show() {
  if (running_.exchange(true)) return;
  thread_ = std::thread(&MonitorSource::Run, this);
}

void MonitorSource::Hide() {
  if (!running_.exchange(false)) return;
  thread_.join();
  obs_source_output_video(source_, nullptr);
}

// The X11 side of one capture run: its connection and what draws from it. Made, used and
// destroyed under the extension lock.
struct MonitorSource::X11Capture {
  explicit X11Capture(Display* d, X11ScreenGrabber::Method method)
      : display(d), grabber(std::make_unique<X11ScreenGrabber>(d, method)), cursor(d), clicks(d), method(method) {}
  ~X11Capture() {
    grabber.reset();
    XCloseDisplay(display);
  }
  Display* display;
  std::unique_ptr<X11ScreenGrabber> grabber;
  X11CursorOverlay cursor;
  X11ClickWatcher clicks;
  X11ScreenGrabber::Method method;
};

void MonitorSource::Run() {
  pthread_setname_np(pthread_self(), kCaptureThreadName);
  std::unique_ptr<X11Capture> x;
  {
    std::lock_guard<std::mutex> lock(X11ExtensionLock());
    Display* display = XOpenDisplay(nullptr);
    if (!display) return;
    x = std::make_unique<X11Capture>(display, Snapshot().secondWay ? X11ScreenGrabber::Method::Plain : method_);
  }
  const auto period = FramePeriod();
  auto next = std::chrono::steady_clock::now();
  while (running_.load()) {
    const Settings s = Snapshot();
    obs_source_frame out{};
    {
      std::lock_guard<std::mutex> lock(X11ExtensionLock());
      const auto wanted = s.secondWay ? X11ScreenGrabber::Method::Plain : method_;
      if (wanted != x->method) {
        x->method = wanted;
        x->grabber = std::make_unique<X11ScreenGrabber>(x->display, wanted);
      }
      const RECT area = ClipToRoot(x->display, s.area);
      std::uint8_t* pixels = nullptr;
      std::uint32_t stride = 0;
      const bool grabbed = x->grabber->Grab(area, &pixels, &stride);
      const BgrxFrame frame{grabbed ? pixels : nullptr, stride, grabbed ? area.right - area.left : 0,
                            grabbed ? area.bottom - area.top : 0};
      if (grabbed && s.cursor) x->cursor.Draw(frame, area);
      x->clicks.Draw(frame, area, s.clicks);  // also keeps the event queue drained
      if (grabbed) {
        out.data[0] = pixels;
        out.linesize[0] = stride;
        out.width = static_cast<std::uint32_t>(frame.width);
        out.height = static_cast<std::uint32_t>(frame.height);
      }
    }
    if (out.data[0]) {  // the pixels stay valid until this thread grabs again
      out.format = VIDEO_FORMAT_BGRX;
      out.full_range = true;
      out.timestamp = os_gettime_ns();
      obs_source_output_video(source_, &out);
    }
    next += period;
    const auto now = std::chrono::steady_clock::now();
    if (next < now) next = now;  // never try to catch up on missed frames
    std::this_thread::sleep_until(next);
  }
  std::lock_guard<std::mutex> lock(X11ExtensionLock());
  x.reset();
}

void MonitorSource::Defaults(obs_data_t* settings) {
  obs_data_set_default_int(settings, kKeyMonitor, kDefaultMonitor);
  obs_data_set_default_bool(settings, kKeyCaptureCursor, kDefaultCursor);
  obs_data_set_default_bool(settings, kKeyCompatibility, false);
  obs_data_set_default_bool(settings, kKeyAnimateLeft, false);
  obs_data_set_default_bool(settings, kKeyAnimateRight, false);
  obs_data_set_default_int(settings, kKeyAnimateColorLeft, kDefaultLeftColor);
  obs_data_set_default_int(settings, kKeyAnimateColorRight, kDefaultRightColor);
  obs_data_set_default_int(settings, kKeyAnimateRadius, kDefaultRadius);
}

obs_properties_t* MonitorSource::Properties() {
  obs_properties_t* props = obs_properties_create();
  obs_property_t* list =
      obs_properties_add_list(props, kKeyMonitor, "Monitor", OBS_COMBO_TYPE_LIST, OBS_COMBO_FORMAT_INT);
  const std::vector<DisplayMonitor> monitors = ListDisplayMonitors();
  for (size_t i = 0; i < monitors.size(); ++i) {
    const RECT& r = monitors[i].rect;
    char name[128];
    std::snprintf(name, sizeof(name), kMonitorItemFormat, static_cast<int>(i + 1), r.right - r.left,
                  r.bottom - r.top, r.left, r.top);
    obs_property_list_add_int(list, name, static_cast<long long>(i));
  }
  obs_properties_add_bool(props, kKeyCaptureCursor, "Capture cursor");
  obs_properties_add_bool(props, kKeyAnimateLeft, "Left click animation");
  obs_properties_add_bool(props, kKeyAnimateRight, "Right click animation");
  obs_properties_add_color(props, kKeyAnimateColorLeft, "Left click colour");
  obs_properties_add_color(props, kKeyAnimateColorRight, "Right click colour");
  obs_properties_add_int(props, kKeyAnimateRadius, "Click radius", 1, 500, 1);
  return props;
}

namespace monitor_source_callbacks {
void Destroy(void* data) { delete static_cast<MonitorSource*>(data); }
void Update(void* data, obs_data_t* settings) { static_cast<MonitorSource*>(data)->Update(settings); }
void Show(void* data) { static_cast<MonitorSource*>(data)->Show(); }
void Hide(void* data) { static_cast<MonitorSource*>(data)->Hide(); }
uint32_t Width(void* data) { return static_cast<MonitorSource*>(data)->Width(); }
uint32_t Height(void* data) { return static_cast<MonitorSource*>(data)->Height(); }
void Defaults(obs_data_t* settings) { MonitorSource::Defaults(settings); }
obs_properties_t* Properties(void*) { return MonitorSource::Properties(); }
}  // namespace monitor_source_callbacks

obs_source_info MonitorSourceInfo(const char* id, const char* (*getName)(void*),
                                  void* (*create)(obs_data_t*, obs_source_t*)) {
  namespace cb = monitor_source_callbacks;
  obs_source_info info{};
  info.id = id;
  info.type = OBS_SOURCE_TYPE_INPUT;
  info.output_flags = OBS_SOURCE_ASYNC_VIDEO | OBS_SOURCE_DO_NOT_DUPLICATE;
  info.get_name = getName;
  info.create = create;
  info.destroy = cb::Destroy;
  info.update = cb::Update;
  info.show = cb::Show;
  info.hide = cb::Hide;
  info.get_width = cb::Width;
  info.get_height = cb::Height;
  info.get_defaults = cb::Defaults;
  info.get_properties = cb::Properties;
  return info;
}
